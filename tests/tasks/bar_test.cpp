#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/event_router.h"
#include "core/game_data.h"
#include "core/room_rule_values.h"
#include "core/task_catalogue.h"
#include "harness/local_network.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/session/network_view.h"
#include "support/given_roles.h"
#include "support/room_of_players.h"
#include "support/round_start.h"
#include "support/temp_folder.h"
#include "task_scene.h"
#include "tasks/task_progress_bar.h"

namespace jelly::tasks::test {
namespace {

using realtime::CallTarget;
using realtime::Value;

// A room of several players in the match scene; roles[i] is player i's role (player 0 is the host).
class RoomTest : public ::testing::Test {
  protected:
    void join(const std::vector<int>& roles) {
        jelly::test::RoomPlan plan(static_cast<int>(roles.size()), root_, "TASKS");
        plan.setUpClient = [](session::GameSession& s) { registerTaskScene(s.client()); };
        ASSERT_TRUE(jelly::test::fillRoom(net_, plan));
        jelly::test::giveRoles(net_, std::vector<std::int32_t>(roles.begin(), roles.end()));
        net_.frames(10);
        jelly::test::putInPlay(net_);
    }
    template <class F>
    bool all(F f) {
        for (auto* s : net_.sessions())
            if (!f(*s)) return false;
        return true;
    }
    session::GameSession& s(size_t i) { return net_.session(i); }
    TaskProgressBar& bar(size_t i) { return *TaskProgressBar::of(s(i).client().scene()); }
    core::GameData& data(size_t i) { return *core::GameData::statics(s(i).client()).gameData; }
    RoundEndProbe& roundEnd(size_t i) {
        return *s(i).client().scene().find("WIN_LOSE")->getComponent<RoundEndProbe>();
    }
    std::int32_t actor(size_t i) { return s(i).network().localActor(); }
    void showBars() {
        for (size_t i = 0; i < net_.size(); ++i)
            bar(i).gameObject().getComponent<engine::ClipPlayer>()->play("Show_progress_bar");
        net_.runUntil(
            [&] { return all([](auto& x) { return TaskProgressBar::of(x.client().scene())->initialized; }); },
            2);
        net_.frames(10);
    }
    bool marker(size_t i, int taskId, int sub) {
        engine::GameObject* bg = nullptr;
        for (auto* o : s(i).client().scene().objects())
            if (o->name() == "MAPA_BG") bg = o;
        for (auto* g : bg->children())
            if (g->name() == std::to_string(taskId))
                for (auto* m : g->children())
                    if (m->name() == std::to_string(sub)) return m->activeSelf();
        return false;
    }

    jelly::test::TempFolder root_{"jelly-tasks-room"};
    harness::LocalNetwork net_;
};

struct DrawRules {
    int complex, normal;
};

class DrawTest : public RoomTest, public ::testing::WithParamInterface<DrawRules> {};

TEST_P(DrawTest, InnocentsDrawTheRulesCountsAndTheRoomAddsTheirSteps) {
    join({2, 1, 0});
    const auto rules = GetParam();
    for (auto* x : net_.sessions()) {
        auto& d = x->client().state().get<core::RoomRuleValues>().ruleValues;
        d["complex"] = static_cast<float>(rules.complex) + 0.5f;  // truncated when read
        d["normal"] = static_cast<float>(rules.normal);
    }
    showBars();
    int roomSteps = 0;
    for (size_t i = 0; i < 2; ++i) {
        int complexDrawn = 0, quickDrawn = 0, steps = 0;
        for (auto [id, st] : bar(i).tasks) {
            const auto& t = *core::findMiniGame(id);
            (t.quick() ? quickDrawn : complexDrawn) += 1;
            steps += t.steps;
            EXPECT_EQ(st, t.steps);
            // The drawn task's stations are usable on the drawer's client only, with their markers shown.
            for (int sub = 1; sub <= t.steps; ++sub) {
                EXPECT_TRUE(stationGroup(s(i).client().scene(), id, sub)->findChild("Active")->activeSelf());
                EXPECT_TRUE(marker(i, id, sub));
            }
        }
        EXPECT_EQ(complexDrawn, rules.complex) << "player " << i;
        EXPECT_EQ(quickDrawn, rules.normal) << "player " << i;
        EXPECT_EQ(bar(i).myTasks, steps);
        EXPECT_EQ(bar(i).tasksOfPlayer(actor(i)), steps);
        roomSteps += steps;
    }
    // Drawing every complex task gives all of their steps, and each quick task has three.
    int complexTasks = 0, complexSteps = 0;
    for (const auto& t : core::kTaskCatalogue)
        if (!t.quick()) {
            complexTasks += 1;
            complexSteps += t.steps;
        }
    if (rules.complex == complexTasks) {
        EXPECT_EQ(bar(0).myTasks, complexSteps + 3 * rules.normal);
    }
    // The deserter draws nothing and announces nothing.
    EXPECT_TRUE(bar(2).tasks.empty());
    EXPECT_EQ(bar(0).tasksOfPlayer(actor(2)), 0);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(data(i).totalTasks, roomSteps) << "client " << i;
}

INSTANTIATE_TEST_SUITE_P(Rules, DrawTest,
                         ::testing::Values(DrawRules{1, 1}, DrawRules{3, 2}, DrawRules{2, 5},
                                           DrawRules{3, 5}));

TEST_F(RoomTest, NineAndElevenStepsWinOnTheNineteenthOnlyThroughTheHost) {
    join({2, 2, 0});
    for (size_t i = 0; i < 3; ++i) bar(i).initialized = true;
    s(0).view(3)->rpc("receive_tasks", CallTarget::AllKept, {Value(std::int32_t{9}), Value(actor(0))});
    s(1).view(3)->rpc("receive_tasks", CallTarget::AllKept, {Value(std::int32_t{11}), Value(actor(1))});
    net_.frames(10);
    for (int step = 1; step <= 18; ++step) bar(static_cast<size_t>(step % 2)).completeStep(1, 1);
    net_.runUntil([] { return false; }, 4);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(data(i).totalTasksCompleted, 18);
        EXPECT_FLOAT_EQ(bar(i).fillAmount, 0.9f);
        EXPECT_EQ(roundEnd(i).wins, 0);
    }
    bar(1).completeStep(1, 2);
    net_.runUntil([] { return false; }, 1);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(bar(i).fillAmount, 0.95f) << "the deserter's bar fills too";
        EXPECT_EQ(roundEnd(i).wins, 1) << "client " << i << ": one win, sent by the host alone";
    }
}

TEST_F(RoomTest, ForgedTotalsAndEndingsFromOthersAreDropped) {
    join({2, 2, 0});
    // A total announced for somebody else, and malformed ones.
    s(2).view(3)->rpc("receive_tasks", CallTarget::AllKept, {Value(std::int32_t{5}), Value(actor(0))});
    s(2).view(3)->rpc("receive_tasks", CallTarget::AllKept, {Value("five"), Value(actor(2))});
    s(2).view(3)->rpc("receive_tasks", CallTarget::AllKept, {Value(std::int32_t{-4}), Value(actor(2))});
    s(2).view(3)->rpc("receive_tasks", CallTarget::AllKept, {});
    // Endings sent by a player who is not the host.
    s(1).view(3)->rpc("WinByProgressBar", CallTarget::All);
    s(1).view(3)->rpc("LoseByProgressBar", CallTarget::All);
    s(1).view(3)->rpc("WatchingCam", CallTarget::All, {Value(std::int32_t{1})});
    net_.frames(10);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(data(i).totalTasks, 0);
        EXPECT_EQ(roundEnd(i).wins + roundEnd(i).loses, 0);
        // The router refused them by the calls' rules, on every client the sender's own included.
        const auto& counted = core::EventRouter::of(s(i).client()).counters();
        EXPECT_EQ(counted.refusedNotHost, 2u) << i;
        EXPECT_EQ(counted.refusedNotOwner, 1u) << i;
    }
    bar(0).callLose();
    net_.frames(10);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(roundEnd(i).loses, 1);
}

TEST_F(RoomTest, ACompletionHidesOneMarkerOnTheCompletersScreenOnly) {
    join({2, 2});
    for (size_t i = 0; i < 2; ++i) {
        bar(i).initialized = true;
        bar(i).tasks = {{2, 3}};
        bar(i).showTasksOnMinimap();
    }
    bar(1).completeStep(2, 2);
    net_.frames(10);
    EXPECT_TRUE(marker(1, 2, 1));
    EXPECT_FALSE(marker(1, 2, 2));
    EXPECT_TRUE(marker(1, 2, 3));
    for (int sub = 1; sub <= 3; ++sub) EXPECT_TRUE(marker(0, 2, sub));
    EXPECT_EQ(data(0).totalTasksCompleted, 1);
    EXPECT_EQ(data(1).totalTasksCompleted, 1);
}

TEST_F(RoomTest, AWatcherLeavingTheCamerasIsOverruledByOneStillWatching) {
    join({2, 2, 2});
    for (size_t i = 0; i < 2; ++i) {
        data(i).isLocalWatching = true;
        bar(i).callWatchingCam(true);
    }
    net_.frames(10);
    data(0).isLocalWatching = false;
    bar(0).callWatchingCam(false);
    net_.frames(10);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(data(i).isGlobalWatching) << "client " << i;
    data(1).isLocalWatching = false;
    bar(1).callWatchingCam(false);
    net_.frames(10);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(data(i).isGlobalWatching) << "client " << i;
}

struct SeparatorCase {
    std::vector<int> roles;
    size_t expected;
};

class SeparatorTest : public RoomTest, public ::testing::WithParamInterface<SeparatorCase> {};

TEST_P(SeparatorTest, OneSeparatorBetweenEveryTwoInnocents) {
    join(GetParam().roles);
    showBars();
    net_.runUntil([] { return false; }, 1.2);
    for (size_t i = 0; i < net_.size(); ++i) {
        auto* holder = bar(i).gameObject().findChild("Separators");
        size_t alive = 0;
        for (auto* c : holder->children()) alive += c->isBeingDestroyed() ? 0u : 1u;
        EXPECT_EQ(alive, GetParam().expected) << "client " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, SeparatorTest,
                         ::testing::Values(SeparatorCase{{2, 0}, 0}, SeparatorCase{{2, 1, 2, 0, 2}, 3}));

}  // namespace
}  // namespace jelly::tasks::test
