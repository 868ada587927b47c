#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/match_event_hub.h"
#include "lobby/entry/create_room_menu.h"
#include "lobby/entry/filter.h"
#include "lobby/entry/room_list_filter_keys.h"
#include "lobby/entry/room_listing.h"
#include "lobby/entry/room_listings_menu.h"
#include "lobby/entry/room_view.h"
#include "lobby/lobby_match_events.h"
#include "lobby_fixture.h"
#include "platform/engine/local_settings.h"
#include "platform/engine/toggle.h"
#include "platform/realtime/realtime_client.h"
#include "protocol/room_keys.h"
#include "support/quiet_client.h"

namespace jelly::lobby::testing {
namespace {

using F = RoomListFilterKeys;
using realtime::Value;

// C0 is the deserter count, C1 the penalty and C2 the detective, while C3 = 1 stays in every
// filter. A count that is off is replaced by the one that is on, so there are two filters even
// then: {1, 0, 1, 1} gives C0 = 1 twice. Mind the columns: det, the third, sets C2 and pen, the
// fourth, sets C1.
TEST(RoomViewFilters, EachToggleCombinationAsksForItsTwoFilters) {
    struct Case {
        int one, two, det, pen;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {1, 1, 1, 1, "C0 = 1 AND C3 = 1 AND C1 = 1 AND C2 = 1", "C0 = 2 AND C3 = 1 AND C1 = 1 AND C2 = 1"},
        {1, 0, 1, 1, "C0 = 1 AND C3 = 1 AND C1 = 1 AND C2 = 1", "C0 = 1 AND C3 = 1 AND C1 = 1 AND C2 = 1"},
        {0, 1, 1, 1, "C0 = 2 AND C3 = 1 AND C1 = 1 AND C2 = 1", "C0 = 2 AND C3 = 1 AND C1 = 1 AND C2 = 1"},
        {1, 1, 0, 1, "C0 = 1 AND C3 = 1 AND C1 = 1 AND C2 = 0", "C0 = 2 AND C3 = 1 AND C1 = 1 AND C2 = 0"},
        {1, 1, 1, 0, "C0 = 1 AND C3 = 1 AND C1 = 0 AND C2 = 1", "C0 = 2 AND C3 = 1 AND C1 = 0 AND C2 = 1"},
        {0, 1, 0, 0, "C0 = 2 AND C3 = 1 AND C1 = 0 AND C2 = 0", "C0 = 2 AND C3 = 1 AND C1 = 0 AND C2 = 0"},
        // Both off only comes from a hand-edited file: the two counts swap.
        {0, 0, 1, 1, "C0 = 2 AND C3 = 1 AND C1 = 1 AND C2 = 1", "C0 = 1 AND C3 = 1 AND C1 = 1 AND C2 = 1"},
    };
    jelly::test::TempFolder root("jelly-room-filters");
    auto client = jelly::test::makeQuietClient(root.path());
    auto& settings = client->settings();
    for (const Case& c : cases) {
        settings.setInt(F::one, c.one);
        settings.setInt(F::two, c.two);
        settings.setInt(F::detective, c.det);
        settings.setInt(F::penalty, c.pen);
        std::string error;
        EXPECT_EQ(RoomView::filters(settings, error), (std::vector<std::string>{c.first, c.second}))
            << c.one << c.two << c.det << c.pen;
        EXPECT_TRUE(error.empty());
    }
    // The other three keys keep the last case's values, 0, 0 and 1, which were accepted, so the
    // error can come only from the 5.
    settings.setInt(F::detective, 5);
    std::string error;
    EXPECT_TRUE(RoomView::filters(settings, error).empty());
    EXPECT_NE(error.find("filter_detective"), std::string::npos) << error;
}

// At least one count stays on. From {1, 0}, switching one off stores 0 there and raises two to 1;
// from {1, 1} two is 1 already and stays so.
TEST(FilterToggles, TurningOffTheLastDeserterFilterTurnsTheOtherOn) {
    struct Case {
        int one, two;
        bool first;  // which toggle goes off: the one-deserter filter or the two-deserter one
        int oneAfter, twoAfter;
    };
    const Case cases[] = {
        {1, 1, true, 0, 1},
        {1, 1, false, 1, 0},
        {0, 1, false, 1, 0},
        {1, 0, true, 0, 1},
    };
    jelly::test::TempFolder root("jelly-filter-toggles");
    auto client = jelly::test::makeQuietClient(root.path());
    auto& s = client->settings();
    for (const Case& c : cases) {
        s.setInt(F::one, c.one);
        s.setInt(F::two, c.two);
        // The first key is the toggle being switched and the second its partner, so swapping them
        // covers both toggles.
        if (c.first)
            Filter::storeDeserter(s, F::one, F::two, false);
        else
            Filter::storeDeserter(s, F::two, F::one, false);
        // The fallback of -1 cannot be mistaken for a stored 0 or 1.
        EXPECT_EQ(s.getInt(F::one, -1), c.oneAfter) << c.one << c.two << c.first;
        EXPECT_EQ(s.getInt(F::two, -1), c.twoAfter) << c.one << c.two << c.first;
    }
}

class RoomListTest : public LobbyFixture {
  protected:
    void SetUp() override {
        viewer_ = &addPlayer("Viewer");
        ASSERT_TRUE(runUntil([&] { return inLobby(*viewer_); }, 3));
        shown_ = core::MatchEventHub::of<lobby::RoomListShown>(viewer_->client())
                     .subscribe([this](const lobby::RoomListShown& e) { counts_.push_back(e.rooms); });
    }
    RoomListingsMenu& listings(session::GameSession& s) {
        return *s.client().scene().find(std::string(N::roomListContent))->getComponent<RoomListingsMenu>();
    }
    // The nicknames the viewer's list shows, in order.
    std::vector<std::string> shownNicknames() {
        std::vector<std::string> out;
        for (auto id : listings(*viewer_).listings())
            if (auto* o = viewer_->client().scene().findById(id))
                out.push_back(
                    *o->getComponent<RoomListing>()->RoomInfo().properties.at("Nickname").get<std::string>());
        return out;
    }
    // A player who makes a listed room with these mirrors, staying in the lobby scene.
    void makeRoom(const std::string& owner, float c0, float c1, float c2, Value c3) {
        auto& s = addPlayer(owner);
        ASSERT_TRUE(runUntil([&] { return inLobby(s); }, 3));
        // The lobby's create menu would take the owner into the match scene.
        s.client().scene().findComponent<CreateRoomMenu>()->setEnabled(false);
        realtime::RoomOptions o;
        o.maxPlayers = 10;
        o.initialProperties = {{"C0", Value(c0)},          {"C1", Value(c1)},
                               {"C2", Value(c2)},          {"C3", std::move(c3)},
                               {"Nickname", Value(owner)}, {"nameRoom", Value("R" + owner)}};
        for (auto k : protocol::kLobbyKeys) o.lobbyKeys.emplace_back(k);
        ASSERT_TRUE(s.network().createRoom("R" + owner, o, "customLobby"));
        ASSERT_TRUE(runUntil([&] { return s.network().inRoom(); }, 2));
    }
    void refresh() {
        ASSERT_TRUE(press(*viewer_, N::refreshRoomsButton));
        runFor(0.3);
    }
    static realtime::RoomInfo room(const std::string& name, int players = 1, bool removed = false) {
        return {name, players, 10, removed, {{"Nickname", Value("N" + name)}}};
    }

    session::GameSession* viewer_ = nullptr;
    std::vector<int> counts_;
    core::Subscription shown_;
};

TEST_F(RoomListTest, TheFiltersPickRoomsThroughTheLobbysSqlEndToEnd) {
    // The three numbers are C0, C1 and C2. Private matches no filter, as each asks for C3 = 1,
    // while 1.0f and the integer 1 both satisfy it.
    makeRoom("OneAllOn", 1, 1, 1, Value(1.0f));
    makeRoom("TwoAllOn", 2, 1, 1, Value(std::int32_t{1}));  // "C3" as the host's switch writes it
    makeRoom("NoPenalty", 1, 0, 1, Value(1.0f));
    makeRoom("NoDetective", 2, 1, 0, Value(1.0f));
    makeRoom("Private", 1, 1, 1, Value(std::int32_t{0}));
    struct Case {
        int one, two, det, pen;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {1, 1, 1, 1, {"OneAllOn", "TwoAllOn"}},
        {1, 0, 1, 1, {"OneAllOn"}},
        {0, 1, 1, 1, {"TwoAllOn"}},
        {1, 1, 1, 0, {"NoPenalty"}},
        {1, 1, 0, 1, {"NoDetective"}},
    };
    auto& s = viewer_->client().settings();
    for (const Case& c : cases) {
        s.setInt(F::one, c.one);
        s.setInt(F::two, c.two);
        s.setInt(F::detective, c.det);
        s.setInt(F::penalty, c.pen);
        refresh();
        auto names = shownNicknames();
        // The entries may come from two answers, so their order is not compared; the expected
        // names are in alphabetical order to match.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.shown) << c.one << c.two << c.det << c.pen;
    }
    // Pressing an entry joins that room (its host's switch has made "C3" an integer, as joining asks).
    s.setInt(F::one, 0);
    s.setInt(F::two, 1);
    // The last case left this at 0; penalty is still 1 from it.
    s.setInt(F::detective, 1);
    refresh();
    ASSERT_EQ(shownNicknames(), std::vector<std::string>{"TwoAllOn"});
    engine::GameObject* entry = viewer_->client().scene().findById(listings(*viewer_).listings().front());
    ASSERT_TRUE(press(*viewer_, entry->name()));
    ASSERT_TRUE(runUntil([&] { return viewer_->network().inRoom(); }, 2));
    EXPECT_EQ(viewer_->network().room()->name, "RTwoAllOn");
}

TEST_F(RoomListTest, TwelveRoomsAtMostNoNameTwiceAndRemovalsMakeRoom) {
    auto& list = listings(*viewer_);
    std::vector<realtime::RoomInfo> thirteen;
    for (int i = 0; i < 13; ++i) thirteen.push_back(room("ROOM" + std::to_string(i)));
    list.onRoomList(thirteen);
    EXPECT_EQ(list.count(), 12);
    // The same rooms again (the other request's answer), one with more players: nothing changes.
    thirteen[0].playerCount = 5;
    list.onRoomList(thirteen);
    EXPECT_EQ(list.count(), 12);
    auto* first = viewer_->client().scene().findById(list.listings().front())->getComponent<RoomListing>();
    EXPECT_EQ(first->RoomInfo().playerCount, 1) << "an entry is left as it was made";
    auto* players = first->gameObject().findChild(std::string(N::roomEntryPlayers));
    EXPECT_EQ(players->getComponent<engine::Text>()->text, "1/10 JUGADORES");
    EXPECT_EQ(shownNicknames().back(), "NROOM11") << "the thirteenth is not shown";

    // Removing ROOM3 takes 12 to 11, while GONE was never listed and its removal changes nothing.
    list.onRoomList({room("ROOM3", 0, true), room("GONE", 0, true)});
    EXPECT_EQ(list.count(), 11);
    // ROOM12 is the thirteenth room, turned away while the list was full; it now takes the free
    // place at the end.
    list.onRoomList({room("ROOM12")});
    EXPECT_EQ(list.count(), 12);
    EXPECT_EQ(shownNicknames().back(), "NROOM12");
    // One event per onRoomList call, the second included, though it changed nothing.
    EXPECT_EQ(counts_, (std::vector<int>{12, 12, 11, 12}));
}

TEST_F(RoomListTest, ABadFilterShowsTheLobbysErrorAndAnEmptyList) {
    auto& list = listings(*viewer_);
    list.onRoomList({room("A"), room("B")});
    ASSERT_EQ(list.count(), 2);
    // A hand-edited settings file: the toggles can hold only 0 or 1.
    viewer_->client().settings().setInt(F::penalty, 7);
    refresh();
    EXPECT_EQ(list.count(), 0);
    EXPECT_NE(errorText(*viewer_).find("filter_penalizacion"), std::string::npos) << errorText(*viewer_);
    // The toggle shows off, and turning it on mends the setting.
    auto* toggle =
        viewer_->client().scene().find(std::string(N::filterPenalty))->getComponent<engine::Toggle>();
    EXPECT_FALSE(toggle->isOn());
    // With this window closed, the error check near the end has to be met by a new message.
    ASSERT_TRUE(press(*viewer_, N::errorCloseButton));
    runFor(0.1);
    ASSERT_TRUE(engine::controls::setToggle(viewer_->client().scene(), std::string(N::filterPenalty), true));
    EXPECT_EQ(viewer_->client().settings().getInt(F::penalty, -1), 1);

    // A filter the lobby's SQL refuses.
    list.onRoomList({room("A")});
    // Asked through the network directly, past the settings and RoomView, so that the malformed
    // text reaches the lobby.
    viewer_->network().requestRoomList("customLobby", "C0 = = 1");
    runFor(0.3);
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(errorText(*viewer_).empty());
    EXPECT_TRUE(viewer_->network().isConnected());
}

}  // namespace
}  // namespace jelly::lobby::testing
