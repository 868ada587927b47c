#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_router.h"
#include "core/game_data_statics.h"
#include "lobby/entry/create_or_join_room_canvas.h"
#include "lobby/entry/create_room_menu.h"
#include "lobby/entry/current_room_canvas.h"
#include "lobby/entry/entry_texts.h"
#include "lobby/entry/game_settings.h"
#include "lobby/entry/player_listing.h"
#include "lobby/entry/player_listings_menu.h"
#include "lobby/entry/rooms_canvases.h"
#include "lobby/entry/set_name.h"
#include "lobby_fixture.h"
#include "platform/engine/button.h"
#include "platform/engine/input_field.h"
#include "platform/engine/local_settings.h"
#include "platform/realtime/realtime_client.h"
#include "platform/session/network_view.h"
#include "protocol/call_payloads.h"
#include "protocol/view_ids.h"

namespace jelly::lobby::testing {
namespace {

using realtime::Value;

// A host and two guests in one room while their lobby scene stays up, with the current-room screen shown.
class PlayerListTest : public LobbyFixture {
  protected:
    void SetUp() override {
        for (const char* name : {"Host", "Ann", "Bob"}) {
            auto& s = addPlayer(name);
            players_.push_back(&s);
        }
        ASSERT_TRUE(runUntil([&] { return inLobby(p(0)) && inLobby(p(1)) && inLobby(p(2)); }, 3));
        // The create menu would take the host into the match scene as soon as the room exists.
        for (auto* s : players_) s->client().scene().findComponent<CreateRoomMenu>()->setEnabled(false);
        realtime::RoomOptions o;
        o.maxPlayers = 10;
        ASSERT_TRUE(p(0).network().createRoom("LISTED", o, "customLobby"));
        ASSERT_TRUE(runUntil([&] { return p(0).network().inRoom(); }, 2));
        for (int i = 1; i < 3; ++i) ASSERT_TRUE(p(i).network().joinRoom("LISTED"));
        ASSERT_TRUE(runUntil([&] { return p(1).network().inRoom() && p(2).network().inRoom(); }, 2));
        for (auto* s : players_) canvas(*s).show();
        runFor(0.2);
    }
    session::GameSession& p(int i) { return *players_[static_cast<size_t>(i)]; }
    CurrentRoomCanvas& canvas(session::GameSession& s) {
        auto* set = s.client().scene().find(std::string(N::roomsCanvases))->getComponent<RoomsCanvases>();
        return *set->currentRoomCanvas();
    }
    PlayerListingsMenu& list(int i) { return *canvas(p(i)).playerListMenu; }
    PlayerListing* entryOf(int viewer, int player) {
        return list(viewer).listingOf(p(player).network().localActor());
    }
    std::string entryText(int viewer, int player) {
        auto* e = entryOf(viewer, player);
        auto* o = e ? p(viewer).client().scene().findById(e->textId) : nullptr;
        return o ? o->getComponent<engine::Text>()->text : std::string();
    }
    std::string readyText(int i) {
        return p(i).client().scene().find(std::string(N::readyText))->getComponent<engine::Text>()->text;
    }
    const core::MatchEventCounters& routed(int i) { return core::EventRouter::of(p(i).client()).counters(); }

    std::vector<session::GameSession*> players_;
};

TEST_F(PlayerListTest, EveryPlayerIsListedWithItsNumberOrMinusOne) {
    for (int viewer = 0; viewer < 3; ++viewer) {
        EXPECT_EQ(list(viewer).listings().size(), 3u) << viewer;
        EXPECT_EQ(entryText(viewer, 1), "-1, <noparse>Ann</noparse>") << viewer;
    }
    ASSERT_TRUE(press(p(1), N::randomNumberButton));
    runFor(0.2);
    const std::string drawn =
        p(1).client().scene().find(std::string(N::randomNumberText))->getComponent<engine::Text>()->text;
    // The draw is random, so the test takes the number from the screen and expects the same one in
    // the player's property and on all three lists.
    const int number = std::stoi(drawn);
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 98);
    EXPECT_EQ(p(1).network().localPlayer()->properties.at("RandomNumber"), Value(std::int32_t{number}));
    for (int viewer = 0; viewer < 3; ++viewer)
        EXPECT_EQ(entryText(viewer, 1), drawn + ", <noparse>Ann</noparse>") << "refreshed on " << viewer;
}

TEST_F(PlayerListTest, AReadyFlagReachesTheHostOnlyAndTheHostsOwnReadyDoesNothing) {
    ASSERT_TRUE(press(p(1), N::readyButton));
    runFor(0.2);
    EXPECT_EQ(readyText(1), "R");
    EXPECT_TRUE(list(1).ready());
    EXPECT_TRUE(entryOf(0, 1)->isReady) << "the host's entry took it";
    EXPECT_FALSE(entryOf(1, 1)->isReady) << "the sender's own list keeps no flags";
    EXPECT_FALSE(entryOf(2, 1)->isReady) << "nor does another member's";

    ASSERT_TRUE(press(p(1), N::readyButton));
    runFor(0.2);
    EXPECT_EQ(readyText(1), "N");
    EXPECT_FALSE(entryOf(0, 1)->isReady);

    ASSERT_TRUE(press(p(0), N::readyButton));
    runFor(0.2);
    EXPECT_EQ(readyText(0), "N");
    EXPECT_FALSE(entryOf(0, 0)->isReady);
}

TEST_F(PlayerListTest, AReadyCallNamingAnotherPlayerIsDropped) {
    auto* view = p(2).client().scene().find(std::string(N::playerList))->getComponent<session::NetworkView>();
    ASSERT_NE(view, nullptr);
    const auto refusedBefore = routed(0).refusedNotOwner;
    // Bob says Ann is ready.
    view->rpc(std::string(protocol::ReadyChanged::name), realtime::CallTarget::Host,
              {Value(p(1).network().localActor()), Value(true)});
    // And a call with the wrong shape.
    view->rpc(std::string(protocol::ReadyChanged::name), realtime::CallTarget::Host, {Value("ready")});
    runFor(0.2);
    EXPECT_FALSE(entryOf(0, 1)->isReady);
    EXPECT_FALSE(entryOf(0, 2)->isReady);
    EXPECT_EQ(routed(0).refusedNotOwner, refusedBefore + 1);
}

TEST_F(PlayerListTest, OnlyTheHostStartsAndAHostChangeTakesTheOthersOut) {
    ASSERT_TRUE(press(p(1), N::startRoomButton));
    runFor(0.2);
    EXPECT_TRUE(p(1).network().room()->open) << "a member's start does nothing";

    p(0).network().leaveRoom();
    runFor(0.5);
    // The loop starts at 1 because the host left by its own call; the guests must be out of the
    // room yet still connected to the service.
    for (int i = 1; i < 3; ++i) {
        EXPECT_FALSE(p(i).network().inRoom()) << i;
        EXPECT_TRUE(p(i).network().isConnected()) << i;
        EXPECT_FALSE(canvas(p(i)).gameObject().activeSelf()) << i;
    }
}

TEST_F(PlayerListTest, TheOwnerKicksFromTheListAndTheKickedPlayerIsToldWhyItCannotComeBack) {
    // The kick control of a row, or nullptr while it is hidden.
    const auto kickControl = [&](int viewer, int player) -> engine::Button* {
        PlayerListing* entry = entryOf(viewer, player);
        engine::GameObject* o = entry ? p(viewer).client().scene().findById(entry->kickControl) : nullptr;
        return o && o->activeInHierarchy() ? o->getComponent<engine::Button>() : nullptr;
    };
    for (int player = 0; player < 3; ++player) {
        EXPECT_EQ(kickControl(0, player) != nullptr, player != 0) << "the owner's view of " << player;
        for (int viewer = 1; viewer < 3; ++viewer)
            EXPECT_EQ(kickControl(viewer, player), nullptr) << viewer << "'s view of " << player;
    }
    // No kick while a round runs.
    auto& state = p(0).client().state().get<core::GameDataStatics>();
    state.gameState = core::GameStates::Playing;
    entryOf(0, 1)->showKickControl();
    EXPECT_EQ(kickControl(0, 1), nullptr);
    entryOf(0, 1)->onKickPressed();
    runFor(0.2);
    ASSERT_TRUE(p(1).network().inRoom()) << "a kick during a round does nothing";
    state.gameState = core::GameStates::Waiting;
    entryOf(0, 1)->showKickControl();

    ASSERT_NE(kickControl(0, 1), nullptr);
    kickControl(0, 1)->click();
    ASSERT_TRUE(runUntil([&] { return !p(1).network().inRoom(); }, 2));
    runFor(0.2);
    EXPECT_EQ(entryOf(0, 1), nullptr) << "the kicked row is gone from the owner's list";
    EXPECT_EQ(list(0).listings().size(), 2u);
    EXPECT_TRUE(p(2).network().inRoom());

    // Back on the create-or-join screen, whose create menu answers a failed join.
    canvas(p(1)).hide();
    auto* set = p(1).client().scene().find(std::string(N::roomsCanvases))->getComponent<RoomsCanvases>();
    set->createOrJoinRoomCanvas()->show();
    runFor(0.1);
    p(1).client().scene().findComponent<CreateRoomMenu>()->setEnabled(true);
    ASSERT_TRUE(p(1).network().joinRoom("LISTED"));
    ASSERT_TRUE(runUntil([&] { return errorWindows(p(1)) > 0; }, 2));
    EXPECT_EQ(errorText(p(1)), EntryTexts::barredEn);
    EXPECT_FALSE(p(1).network().inRoom());
}

TEST_F(PlayerListTest, HidingTheListRemovesItsEntries) {
    canvas(p(0)).hide();
    runFor(0.1);
    EXPECT_TRUE(list(0).listings().empty());
    canvas(p(0)).show();
    runFor(0.1);
    EXPECT_EQ(list(0).listings().size(), 3u);
    EXPECT_EQ(readyText(0), "N");
}

}  // namespace
}  // namespace jelly::lobby::testing
