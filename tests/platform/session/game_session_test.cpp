/*
 * Runs several game sessions over one local network and checks that scenes, created objects, state
 * and remote calls agree between them. The fixture fills a room with three sessions, each given
 * the same content, and their call handlers append to one shared list that the tests compare.
 * Nothing arrives at once: a test acts on one session, then runs network frames before it looks at
 * another.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/local_network.h"
#include "platform/session/network_view.h"
#include "support/room_of_players.h"
#include "support/temp_folder.h"

namespace jelly::session {
namespace {

using realtime::CallTarget;
using realtime::Value;

constexpr int kGameScene = 2;

// Gives every session the same scenes and templates, as the game's content does.
void installContent(GameSession& s, std::vector<std::string>& calls) {
    auto& client = s.client();
    // The builder keeps a reference to the list and runs again whenever the scene is built, so the
    // list must outlive the session.
    client.registerScene(kGameScene, "Game", [&calls](engine::Scene& scene) {
        auto& bar = scene.createObject("Progress_bar");
        auto& view = bar.addComponent<NetworkView>(3);
        view.onCall("receive_tasks", [&calls, &scene](const realtime::ValueArray& args, std::int32_t sender) {
            // An entry reads receiver:argument@sender, so 7 sent by actor 3 and handled in p0
            // gives "p0:7@3".
            calls.push_back(scene.client().name() + ":" + args.at(0).toString() + "@" +
                            std::to_string(sender));
        });
    });
    client.templates().add("Player",
                           [](engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
                               auto& o = scene.createObject("Player", parent);
                               // No id is given here, unlike the bar's fixed 3; the view gets one
                               // when the object is instantiated.
                               o.addComponent<NetworkView>();
                               return o;
                           });
}

class GameSessionTest : public ::testing::Test {
  protected:
    // A failed assertion here keeps the test body from running, so tests may count on a full room.
    void SetUp() override {
        jelly::test::RoomPlan plan(3, root_, "ABCDEF");
        plan.firstSeed = 10;
        plan.setUpClient = [this](GameSession& s) { installContent(s, calls_); };
        ASSERT_TRUE(jelly::test::fillRoom(net_, plan));
    }
    bool allIn(const std::string& scene) {
        for (auto* s : net_.sessions())
            if (!s->network().inRoom() || s->client().scene().name() != scene) return false;
        return true;
    }
    GameSession& host() { return net_.session(0); }

    // Members are destroyed in reverse order: the sessions go first, while the list their handlers
    // write to and their folder still exist.
    jelly::test::TempFolder root_{"jelly-session"};
    std::vector<std::string> calls_;
    harness::LocalNetwork net_;
};

TEST_F(GameSessionTest, MembersFollowTheHostsSceneAndSeeCreatedObjects) {
    NetworkView* mine = net_.session(1).instantiate("Player");
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->isMine());
    std::int32_t id = mine->viewID();
    EXPECT_GE(id, 10);
    ASSERT_TRUE(net_.runUntil([&] { return host().view(id) && net_.session(2).view(id); }, 2));
    EXPECT_FALSE(host().view(id)->isMine());
    EXPECT_EQ(host().view(id)->ownerActor(), net_.session(1).network().localActor());

    // State written by the owner reaches the others.
    mine->writeState({4.5f, -2, 1, -1, 30});
    ASSERT_TRUE(net_.runUntil([&] { return host().view(id)->latestState() != nullptr; }, 1));
    // 4.5 has an exact float form, so plain equality holds after the trip.
    EXPECT_EQ(host().view(id)->latestState()->x, 4.5f);

    // The owner leaving removes its object everywhere.
    net_.session(1).network().leaveRoom();
    ASSERT_TRUE(net_.runUntil([&] { return host().view(id) == nullptr; }, 2));
    // An empty view lookup does not prove that the object has left the scene, so one more frame
    // runs before the search by name.
    net_.frame();
    EXPECT_EQ(host().client().scene().find("Player"), nullptr);
}

TEST_F(GameSessionTest, CallsOnAFixedSceneObjectReachItsHandlersWithTheSender) {
    auto* bar = net_.session(2).view(3);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isMine()) << "fixed objects belong to the host";
    EXPECT_TRUE(host().view(3)->isMine());
    bar->rpc("receive_tasks", CallTarget::All, {Value(7)});
    net_.frames(5);
    const std::string sender = std::to_string(net_.session(2).network().localActor());
    std::vector<std::string> expected = {"p2:7@" + sender, "p0:7@" + sender, "p1:7@" + sender};
    // Both lists are sorted because the order in which sessions handle the call is not part of the
    // rule; the sender p2 is among the receivers.
    std::sort(expected.begin(), expected.end());
    auto got = calls_;
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
}

TEST_F(GameSessionTest, ALateJoinerLoadsTheRoomsSceneAndReplaysKeptCalls) {
    host().view(3)->rpc("receive_tasks", CallTarget::AllKept, {Value(1)});
    net_.frames(3);
    // Drops the entries of the three sessions already present, so what follows can only come from
    // the replay.
    calls_.clear();
    auto& late = net_.addSession("late", root_, 99);
    // The late session starts in a scene of its own; ending up in "Game" therefore shows that it
    // followed the host.
    late.client().registerScene(1, "Rooms", [](engine::Scene&) {});
    installContent(late, calls_);
    late.client().loadScene(1);
    late.network().setFollowHostScene(true);
    ASSERT_TRUE(late.network().connect("1.0", "Late"));
    ASSERT_TRUE(net_.runUntil([&] { return late.network().isConnected(); }, 2));
    late.network().joinRoom("ABCDEF");
    // Both conditions are needed: the handler for the kept call exists only once "Game" has been
    // built.
    ASSERT_TRUE(net_.runUntil([&] { return late.client().scene().name() == "Game" && !calls_.empty(); }, 3))
        << late.client().scene().name() << " in room: " << late.network().inRoom()
        << " calls: " << calls_.size() << " unknown objects: " << late.network().counters().unknownObjects;
    // Exact equality also shows that the call is replayed once, to the newcomer alone, and still
    // names the host as sender.
    EXPECT_EQ(calls_, (std::vector<std::string>{"late:1@" + std::to_string(host().network().localActor())}));
}

}  // namespace
}  // namespace jelly::session
