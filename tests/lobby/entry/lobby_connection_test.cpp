#include <gtest/gtest.h>

#include <algorithm>

#include "avatar/avatar_exit.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "lobby/entry/entry_texts.h"
#include "lobby/entry/error_reporter.h"
#include "lobby_fixture.h"
#include "platform/realtime/message_codec.h"

namespace jelly::lobby::testing {
namespace {

using realtime::Protocol;

class LobbyConnectionTest : public LobbyFixture {
  protected:
    // Connectors that stand between a player's TestConnector and the service; they live as long as it does.
    std::vector<std::unique_ptr<realtime::Connector>> oldConnectors_;
};

constexpr double kFrame = engine::Clock::kFrameSeconds;

struct LanguageCase {
    int locale;
    const char* message;
};

TEST_F(LobbyConnectionTest, TheLogoLoadsTheLobbyWhenItsClipEndsAndTheLobbyConnects) {
    TestConnector& connector = serviceConnector();
    auto& player = addPlayerVia(connector, "Fay");
    player.client().loadScene(N::logoBuildIndex);
    ASSERT_TRUE(inScene(player, N::logoScene));
    runFor(2);
    EXPECT_TRUE(inScene(player, N::logoScene));
    ASSERT_TRUE(runUntil([&] { return inScene(player, N::roomsScene); }, 2));
    EXPECT_TRUE(runUntil([&] { return inLobby(player); }, 2));
}

TEST_F(LobbyConnectionTest, UnreachableServiceGetsUdpThenTcpAfterFourSecondsThenTheMessageThreeSecondsLater) {
    for (const LanguageCase& c :
         {LanguageCase{0, EntryTexts::cannotConnectEn}, LanguageCase{1, EntryTexts::cannotConnectEs}}) {
        SCOPED_TRACE(c.locale);
        TestConnector& connector = deadConnector();
        auto& player = addPlayerVia(connector, "offline" + std::to_string(c.locale), c.locale);
        frame();
        ASSERT_EQ(connector.attempts.size(), 1u);
        EXPECT_EQ(connector.attempts[0].protocol, Protocol::Udp);
        const double start = connector.attempts[0].time;

        ASSERT_TRUE(runUntil([&] { return connector.attempts.size() == 2; }, 10));
        EXPECT_EQ(connector.attempts[1].protocol, Protocol::Tcp);
        EXPECT_GE(connector.attempts[1].time - start, 4.0);
        EXPECT_LT(connector.attempts[1].time - start, 4.0 + 2 * kFrame);
        EXPECT_TRUE(has(player, N::loadingScreen)) << "the loading screen waits for the TCP attempt";

        ASSERT_TRUE(runUntil([&] { return errorWindows(player) > 0; }, 10));
        const double shown = player.client().clock().time();
        EXPECT_GE(shown - start, 7.0);
        EXPECT_LT(shown - start, 7.0 + 2 * kFrame);
        EXPECT_EQ(errorText(player), c.message);

        runFor(10);
        EXPECT_EQ(connector.attempts.size(), 2u) << "no attempt follows by itself";
        EXPECT_FALSE(has(player, N::loadingScreen)) << "the loading screen closes with the message";
    }
}

TEST_F(LobbyConnectionTest, AnOpenErrorWindowSwallowsTheFinalMessage) {
    TestConnector& connector = deadConnector();
    auto& player = addPlayerVia(connector, "offline");
    runFor(1);
    ErrorReporter::showError(player.client().scene(), "Something else went wrong.");
    runFor(8);
    EXPECT_EQ(connector.attempts.size(), 2u);
    EXPECT_EQ(errorWindows(player), 1);
    EXPECT_EQ(errorText(player), "Something else went wrong.");
}

TEST_F(LobbyConnectionTest, ConnectsJoinsTheLobbyWithTheStoredNicknameAndClosesLoading) {
    TestConnector& connector = serviceConnector();
    auto& player = addPlayerVia(connector, "Alice");
    ASSERT_TRUE(runUntil([&] { return inLobby(player) && !has(player, N::loadingScreen); }, 3));
    EXPECT_EQ(player.network().nickname(), "Alice");
    EXPECT_TRUE(player.network().followHostScene());
    runFor(8);
    EXPECT_EQ(connector.attempts.size(), 1u) << "a connection that succeeded needs no TCP attempt";
    EXPECT_EQ(errorWindows(player), 0);
}

TEST_F(LobbyConnectionTest, ReturningToTheLobbyConnectedShowsNoLoadingAndMakesNoAttempt) {
    TestConnector& connector = serviceConnector();
    auto& player = addPlayerVia(connector, "Bob");
    ASSERT_TRUE(runUntil([&] { return inLobby(player) && !has(player, N::loadingScreen); }, 3));
    player.client().loadScene(content::SceneNames::gameBuildIndex);
    frame();
    player.client().loadScene(N::roomsBuildIndex);
    frame();
    frame();
    EXPECT_FALSE(has(player, N::loadingScreen));
    runFor(8);
    EXPECT_EQ(connector.attempts.size(), 1u);
    EXPECT_TRUE(inLobby(player));
}

// The match sends the client back with a message (the manager's exit) or with the cause of a lost connection;
// the lobby that opens shows it in its error window, in the selected language where there are two.
TEST_F(LobbyConnectionTest, AWayBackFromTheMatchIsToldInTheLobbysErrorWindow) {
    struct Case {
        core::LeftToLobby left;
        int locale;
        const char* shown;
    };
    const Case cases[] = {
        {{"Disconnected from server.\nReason: unknown"}, 0, "Disconnected from server.\nReason: unknown"},
        {{"", "ServerTimeout"}, 0, "Disconnected from server for: ServerTimeout"},
        {{"", "ServerTimeout"}, 1, "Fuiste desconectado del servidor por: ServerTimeout"},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        TestConnector& connector = serviceConnector();
        auto& player = addPlayerVia(connector, "Back" + std::to_string(k++), c.locale);
        ASSERT_TRUE(runUntil([&] { return inLobby(player) && !has(player, N::loadingScreen); }, 3));
        player.client().loadScene(content::SceneNames::gameBuildIndex);
        frame();
        // As the exit does it: the lobby is asked for inside a frame, then the way back is told.
        player.client().loadScene(N::roomsBuildIndex);
        core::MatchEventHub::of<core::LeftToLobby>(player.client()).emit(c.left);
        frame();
        frame();
        EXPECT_TRUE(inScene(player, N::roomsScene));
        EXPECT_EQ(errorText(player), c.shown);
        // Told once: the next visit to the lobby shows nothing.
        player.client().loadScene(content::SceneNames::gameBuildIndex);
        frame();
        player.client().loadScene(N::roomsBuildIndex);
        frame();
        frame();
        EXPECT_EQ(errorText(player), "");
    }
}

// Starts the avatar's exit from inside a frame, as the avatar going away does.
class ExitWhenAsked : public engine::Component {
  public:
    void update() override {
        if (!go) return;
        go = false;
        scene().findComponent<avatar::AvatarExit>()->returnToLobby();
    }
    bool go = false;
};

// A connection lost during a match: the avatar's exit takes the client back, and the lobby tells the cause.
TEST_F(LobbyConnectionTest, AConnectionLostInTheMatchIsToldWithItsCauseInTheLobby) {
    TestConnector& connector = serviceConnector();
    auto& player = addPlayerVia(connector, "Gil");
    ASSERT_TRUE(runUntil([&] { return inLobby(player) && !has(player, N::loadingScreen); }, 3));
    // A stand-in match with the avatar's exit in it.
    constexpr int kMatch = 9;
    player.client().registerScene(kMatch, "ExitStandIn", [](engine::Scene& scene) {
        scene.createObject("AvatarExit").addComponent<avatar::AvatarExit>();
        scene.createObject("Asker").addComponent<ExitWhenAsked>();
    });
    player.client().loadScene(kMatch);
    frame();
    connector.cutLatest(realtime::DisconnectCause::ServerTimeout);
    frame();
    ASSERT_FALSE(player.network().isConnected());
    player.client().scene().findComponent<ExitWhenAsked>()->go = true;
    ASSERT_TRUE(runUntil([&] { return inScene(player, N::roomsScene) && errorWindows(player) > 0; }, 2));
    EXPECT_EQ(errorText(player), "Disconnected from server for: ServerTimeout");
}

TEST_F(LobbyConnectionTest, ALostConnectionIsReportedWithItsCauseAndRetriedOverUdpTwoSecondsLater) {
    TestConnector& connector = serviceConnector();
    auto& player = addPlayerVia(connector, "Carol");
    ASSERT_TRUE(runUntil([&] { return inLobby(player); }, 3));
    connector.cutLatest(realtime::DisconnectCause::ServerTimeout);
    ASSERT_TRUE(runUntil([&] { return errorWindows(player) > 0; }, 1));
    const double reported = player.client().clock().time();
    EXPECT_EQ(errorText(player), "Disconnected from server for: ServerTimeout");

    ASSERT_TRUE(runUntil([&] { return connector.attempts.size() == 2; }, 5));
    EXPECT_EQ(connector.attempts[1].protocol, Protocol::Udp);
    EXPECT_GE(connector.attempts[1].time - reported, 2.0);
    EXPECT_LT(connector.attempts[1].time - reported, 2.0 + 2 * kFrame);
    EXPECT_TRUE(runUntil([&] { return inLobby(player); }, 3))
        << "the retry connects and joins the lobby again";
}

// A client from before the protocol version: its Connect carries the version and nickname only.
class OldClientConnector : public realtime::Connector {
  public:
    explicit OldClientConnector(realtime::Connector& inner) : inner_(inner) {}
    std::unique_ptr<realtime::Transport> open(Protocol protocol) override {
        ++attempts;
        class Old : public realtime::Transport {
          public:
            explicit Old(std::unique_ptr<realtime::Transport> inner) : inner_(std::move(inner)) {}
            void send(const realtime::SharedBytes& bytes, realtime::Channel channel) override {
                inner_->send(first_ ? realtime::encodeShared({realtime::MessageKind::Connect,
                                                              {std::string("1.1"), std::string("Old")}})
                                    : bytes,
                             channel);
                first_ = false;
            }
            bool receive(double now, realtime::Incoming& out) override { return inner_->receive(now, out); }
            void close() override { inner_->close(); }
            bool isOpen() const override { return inner_->isOpen(); }

          private:
            std::unique_ptr<realtime::Transport> inner_;
            bool first_ = true;
        };
        return std::make_unique<Old>(inner_.open(protocol));
    }
    int attempts = 0;

  private:
    realtime::Connector& inner_;
};

TEST_F(LobbyConnectionTest, AServiceOfAnotherProtocolVersionAsksForAnUpdateInThePlayersLanguageAndNoRetry) {
    // Both players start together: an in-process link takes its first answers on the service's clock.
    struct OldPlayer {
        LanguageCase language;
        session::GameSession* session;
        OldClientConnector* connector;
    };
    std::vector<OldPlayer> players;
    for (const LanguageCase& c :
         {LanguageCase{0, EntryTexts::otherVersionEn}, LanguageCase{1, EntryTexts::otherVersionEs}}) {
        auto* old = static_cast<OldClientConnector*>(
            oldConnectors_.emplace_back(std::make_unique<OldClientConnector>(net_.hub())).get());
        TestConnector& outer = *connectors_.emplace_back(std::make_unique<TestConnector>(old));
        players.push_back({c, &addPlayerVia(outer, "Old" + std::to_string(c.locale), c.locale), old});
    }
    const auto told = [&] {
        return std::all_of(players.begin(), players.end(),
                           [&](const OldPlayer& p) { return errorWindows(*p.session) > 0; });
    };
    ASSERT_TRUE(runUntil(told, 3));
    runFor(8);
    for (const OldPlayer& p : players) {
        EXPECT_EQ(errorText(*p.session), p.language.message);
        EXPECT_FALSE(p.session->network().isConnected());
        EXPECT_EQ(p.connector->attempts, 1) << "trying again cannot help";
    }
}

TEST_F(LobbyConnectionTest, ALossWhileAnErrorWindowIsOpenShowsNoSecondMessage) {
    TestConnector& connector = serviceConnector();
    auto& player = addPlayerVia(connector, "Dan", 1);
    ASSERT_TRUE(runUntil([&] { return inLobby(player); }, 3));
    ErrorReporter::showError(player.client().scene(), "First.");
    connector.cutLatest(realtime::DisconnectCause::DisconnectByServerLogic);
    runFor(1);
    EXPECT_EQ(errorWindows(player), 1);
    EXPECT_EQ(errorText(player), "First.");
    EXPECT_TRUE(runUntil([&] { return inLobby(player); }, 4)) << "the retry still follows";
}

}  // namespace
}  // namespace jelly::lobby::testing
