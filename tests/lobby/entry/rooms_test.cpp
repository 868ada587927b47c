#include <gtest/gtest.h>

#include <algorithm>

#include "lobby/entry/create_room_menu.h"
#include "lobby/entry/entry_texts.h"
#include "lobby_fixture.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/realtime/error_code.h"
#include "platform/realtime/realtime_client.h"
#include "protocol/room_keys.h"

namespace jelly::lobby::testing {
namespace {

using realtime::Value;

// Keeps the latest room list a player was sent, and counts the creations the service turned down.
class RoomListProbe : public realtime::RealtimeListener {
  public:
    // The probe registers itself here and removes itself in the destructor, so it must be
    // destroyed before the network it refers to.
    explicit RoomListProbe(realtime::RealtimeClient& network) : network_(network) {
        network_.addListener(*this);
    }
    ~RoomListProbe() override { network_.removeListener(*this); }
    void onRoomListUpdate(const std::vector<realtime::RoomInfo>& rooms) override {
        latest = rooms;
        answered = true;
    }
    void onCreateRoomFailed(std::int32_t, const std::string&) override { ++createFailures; }
    // Points into latest, so the result is good only until the next update replaces it. A room
    // marked as removed counts as absent.
    const realtime::RoomInfo* find(const std::string& name) const {
        for (const auto& r : latest)
            if (r.name == name && !r.removed) return &r;
        return nullptr;
    }
    std::vector<realtime::RoomInfo> latest;
    // Tells an empty list from no answer yet.
    bool answered = false;
    int createFailures = 0;

  private:
    realtime::RealtimeClient& network_;
};

class RoomsTest : public LobbyFixture {
  protected:
    void SetUp() override {
        host_ = &addPlayer("Host");
        guest_ = &addPlayer("Guest");
        ASSERT_TRUE(runUntil([&] { return inLobby(*host_) && inLobby(*guest_); }, 3));
    }
    // The host presses "Create room" and arrives in the match scene; returns the room's code.
    std::string createRoom() {
        EXPECT_TRUE(press(*host_, N::createRoomButton));
        EXPECT_TRUE(tagged(*host_, N::blackScreenTag)) << "the request waits behind the black screen";
        EXPECT_TRUE(runUntil([&] { return inScene(*host_, content::SceneNames::game); }, 3));
        return host_->network().inRoom() ? host_->network().room()->name : std::string();
    }
    // What the match manager does once the host's match scene runs.
    void reopen() {
        host_->network().setRoomOpen(true);
        host_->network().setRoomVisible(true);
        runFor(0.2);
    }
    void setPublic(Value c3) {
        host_->network().setRoomProperties({{std::string(protocol::RoomKeys::PublicMirror), std::move(c3)}});
        runFor(0.2);
    }
    bool listed(const std::string& name) {
        RoomListProbe probe(guest_->network());
        guest_->network().requestRoomList(std::string(protocol::RoomKeys::lobbyName), "C0 != 50");
        runUntil([&] { return probe.answered; }, 1);
        return probe.find(name) != nullptr;
    }
    void joinByCode(const std::string& typed) {
        ASSERT_TRUE(press(*guest_, N::joinByCodeButton));
        frame();
        ASSERT_TRUE(type(*guest_, N::joinIdInput, typed));
        ASSERT_TRUE(press(*guest_, N::joinButton));
    }
    bool guestJoined() {
        return runUntil(
            [&] { return guest_->network().inRoom() && inScene(*guest_, content::SceneNames::game); }, 3);
    }

    session::GameSession* host_ = nullptr;
    session::GameSession* guest_ = nullptr;
};

TEST_F(RoomsTest, ANewRoomHasASixLetterCodeAndStaysUnlistedUntilTheMatchManagerReopensIt) {
    const std::string code = createRoom();
    ASSERT_EQ(code.size(), 6u);
    EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << code;
    const auto& room = *host_->network().room();
    EXPECT_EQ(room.properties.at("nameRoom"), Value(code));
    EXPECT_EQ(room.properties.at("Nickname"), Value("Host"));
    EXPECT_EQ(room.maxPlayers, 10);
    EXPECT_FALSE(room.open);
    EXPECT_FALSE(room.visible);
    EXPECT_EQ(room.sceneName, content::SceneNames::game) << "the match scene is loaded for everybody";

    EXPECT_FALSE(listed(code));
    reopen();
    EXPECT_TRUE(listed(code));
}

TEST_F(RoomsTest, ACodeAlreadyTakenIsDrawnAgainAndTheRoomIsStillMade) {
    // Two players whose random draws run in step draw the same first code.
    auto& first = net_.addSession("Twin1", root_, 77);
    enterLobby(first, "Twin1");
    // Both twins are given the same third argument, 77, which puts their draws in step.
    auto& second = net_.addSession("Twin2", root_, 77);
    enterLobby(second, "Twin2");
    ASSERT_TRUE(runUntil([&] { return inLobby(first) && inLobby(second); }, 3));
    ASSERT_TRUE(press(first, N::createRoomButton));
    // The first room has to exist before the second press, or there would be no clash.
    ASSERT_TRUE(runUntil([&] { return inScene(first, content::SceneNames::game); }, 3));

    RoomListProbe probe(second.network());
    ASSERT_TRUE(press(second, N::createRoomButton));
    ASSERT_TRUE(runUntil([&] { return inScene(second, content::SceneNames::game); }, 3))
        << "the clash is not shown to the player; the room is made under a new code";
    EXPECT_EQ(probe.createFailures, 1) << "the first code was the twin's";
    EXPECT_NE(second.network().room()->name, first.network().room()->name);
    EXPECT_FALSE(tagged(second, N::errorTag));
}

TEST_F(RoomsTest, ASecondPressWhileTheRequestWaitsSendsNothing) {
    RoomListProbe probe(host_->network());
    ASSERT_TRUE(press(*host_, N::createRoomButton));
    // The result is not checked: what matters is that no second request goes out, whether or not
    // the button takes the press.
    press(*host_, N::createRoomButton);
    ASSERT_TRUE(runUntil([&] { return inScene(*host_, content::SceneNames::game); }, 3));
    // Time for a late failure to arrive; without it a count of 0 would prove little.
    runFor(1);
    EXPECT_EQ(probe.createFailures, 0) << "a second creation would fail as the first one is made";
    EXPECT_EQ(net_.service().roomCount(), 1u);
}

TEST_F(RoomsTest, ALowerCaseCodeJoinsTheUpperCaseRoom) {
    const std::string code = createRoom();
    reopen();
    std::string typed = code;
    // Works by offset, Q becoming q, which holds because the code has only the letters A to Z.
    std::transform(typed.begin(), typed.end(), typed.begin(),
                   [](char c) { return static_cast<char>(c - 'A' + 'a'); });
    joinByCode(typed);
    EXPECT_TRUE(tagged(*guest_, N::blackScreenTag));
    ASSERT_TRUE(guestJoined());
    EXPECT_EQ(guest_->network().room()->name, code);
}

TEST_F(RoomsTest, APrivateRoomIsJoinedByCodeButNotFromTheList) {
    const std::string code = createRoom();
    reopen();
    setPublic(Value(std::int32_t{0}));

    CreateRoomMenu* menu = CreateRoomMenu::createRoomMenu(guest_->client());
    ASSERT_NE(menu, nullptr);
    menu->joinPublicRoom(code);
    ASSERT_TRUE(runUntil([&] { return errorWindows(*guest_) > 0; }, 2));
    EXPECT_EQ(errorText(*guest_),
              std::string(EntryTexts::joinRandomFailed) +
                  std::string(realtime::errorText(realtime::ErrorCode::NoRandomMatchFound)) + ".");
    EXPECT_FALSE(tagged(*guest_, N::blackScreenTag));
    EXPECT_FALSE(guest_->network().inRoom());

    ASSERT_TRUE(press(*guest_, N::errorCloseButton));
    frame();
    joinByCode(code);
    EXPECT_TRUE(guestJoined()) << "the code opens a private room";
}

TEST_F(RoomsTest, JoiningFromTheListNeedsThePublicFlagAsAnInteger) {
    struct Case {
        const char* what;
        Value c3;
        bool joins;
    };
    const std::string code = createRoom();
    reopen();
    for (const Case& c :
         {Case{"private", Value(std::int32_t{0}), false}, Case{"public", Value(std::int32_t{1}), true}}) {
        SCOPED_TRACE(c.what);
        setPublic(c.c3);
        CreateRoomMenu* menu = CreateRoomMenu::createRoomMenu(guest_->client());
        ASSERT_NE(menu, nullptr);
        menu->joinPublicRoom(code);
        if (c.joins) {
            EXPECT_TRUE(guestJoined());
        } else {
            ASSERT_TRUE(runUntil([&] { return errorWindows(*guest_) > 0; }, 2));
            ASSERT_TRUE(press(*guest_, N::errorCloseButton));
            frame();
        }
    }
}

TEST_F(RoomsTest, TheJoinButtonNeedsMoreThanFiveCharacters) {
    struct Case {
        std::string typed;
        bool usable;
    };
    ASSERT_TRUE(press(*guest_, N::joinByCodeButton));
    frame();
    auto* button = guest_->client().scene().find(std::string(N::joinButton));
    ASSERT_NE(button, nullptr);
    auto* image = button->getComponent<engine::Image>();
    // Copied before typing, so the later checks show that only the alpha moves, 0.7 when usable
    // and 0.35 when not.
    const engine::Color colour = image->color;
    EXPECT_FALSE(engine::controls::canPress(guest_->client().scene(), std::string(N::joinButton)))
        << "an empty field cannot be sent";
    // The limit counts characters, not bytes, and trims nothing: in the last case two spaces,
    // three visible characters and a newline make six, so it is usable.
    for (const Case& c : {Case{"ABCDE", false}, Case{"ABCDEF", true}, Case{"abcdefgh", true}, Case{"", false},
                          Case{"\xC3\xB1"
                               "and\xC3\xBA",
                               false} /* five characters in seven bytes */,
                          Case{"  <b>\n", true}}) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(type(*guest_, N::joinIdInput, c.typed));
        EXPECT_EQ(engine::controls::canPress(guest_->client().scene(), std::string(N::joinButton)), c.usable);
        EXPECT_FLOAT_EQ(image->color.a, c.usable ? 0.7f : 0.35f);
        EXPECT_EQ(image->color.r, colour.r);
        EXPECT_EQ(image->color.g, colour.g);
        EXPECT_EQ(image->color.b, colour.b);
    }
    // Odd codes are sent as typed and fail like any unknown code.
    ASSERT_TRUE(press(*guest_, N::joinButton));
    // The field still holds the last case, so that is the code sent.
    ASSERT_TRUE(runUntil([&] { return errorWindows(*guest_) > 0; }, 2));
    // rfind with position 0 finds the text only at the start, so 0 means the message begins with
    // it.
    EXPECT_EQ(errorText(*guest_).rfind(EntryTexts::joinRandomFailed, 0), 0u);
}

TEST_F(RoomsTest, WithoutAConnectionCreatingAsksForARetryAtOnceAndSaysWhy) {
    TestConnector& connector = deadConnector();
    auto& offline = addPlayerVia(connector, "Offline");
    runFor(0.5);
    ASSERT_EQ(connector.attempts.size(), 1u);
    ASSERT_TRUE(press(offline, N::createRoomButton));
    // No frame has run since the press, so the attempt belongs to the press itself. TestConnector
    // notes an attempt before it tries to open, so failed ones count.
    EXPECT_EQ(connector.attempts.size(), 2u);
    EXPECT_EQ(connector.attempts[1].protocol, realtime::Protocol::Udp);
    EXPECT_EQ(errorText(offline), EntryTexts::createNotConnected);
    EXPECT_FALSE(tagged(offline, N::blackScreenTag));

    ASSERT_TRUE(press(offline, N::errorCloseButton));
    frame();
    ASSERT_TRUE(press(offline, N::joinByCodeButton));
    frame();
    ASSERT_TRUE(type(offline, N::joinIdInput, "QWERTY"));
    ASSERT_TRUE(press(offline, N::joinButton));
    // Joining by code behaves the same way: the press adds a third attempt at once, with a message
    // of its own.
    EXPECT_EQ(connector.attempts.size(), 3u);
    EXPECT_EQ(errorText(offline), EntryTexts::joinNotConnected);
    EXPECT_FALSE(tagged(offline, N::blackScreenTag));
}

}  // namespace
}  // namespace jelly::lobby::testing
