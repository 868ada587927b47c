#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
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
#include "protocol/event_code.h"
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

// How many tasks of each kind one player must draw: `normal` counts the quick ones, `complex` the
// others.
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

// Client 0 is the room's host, and so its referee.
TEST_F(RoomTest, EachListGoesToItsPlayerAloneAndEveryClientCountsTheTotals) {
    join({2, 2, 0});
    for (size_t i = 0; i < 3; ++i) bar(i).initialized = true;
    bar(0).giveTasks(actor(1), {{2, 3}, {6, 4}});
    bar(0).giveTasks(actor(0), {{3, 1}});
    net_.frames(10);
    EXPECT_EQ(bar(1).tasks, (std::map<int, int>{{2, 3}, {6, 4}}));
    EXPECT_EQ(bar(1).myTasks, 7);
    EXPECT_EQ(bar(0).tasks, (std::map<int, int>{{3, 1}}));
    EXPECT_TRUE(bar(2).tasks.empty()) << "nobody else hears a player's list";
    // Everybody's bar has the room's sum; a player's own total goes to that player (and the referee) alone,
    // so nobody learns who drew no tasks.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(data(i).totalTasks, 8) << "client " << i;
    EXPECT_EQ(bar(0).tasksOfPlayer(actor(1)), 7);
    EXPECT_EQ(bar(1).tasksOfPlayer(actor(1)), 7);
    EXPECT_EQ(bar(2).tasksOfPlayer(actor(1)), 0);
    EXPECT_EQ(bar(0).stepReferee().stepsLeft(actor(1)), 7);
}

// Nine and eleven steps: the nineteenth fills the bar to 95 % and the referee declares the win.
TEST_F(RoomTest, HonestStepsFillTheBarAndWinOnTheNineteenthThroughTheReferee) {
    join({2, 2, 0});
    for (size_t i = 0; i < 3; ++i) bar(i).initialized = true;
    const std::map<int, int> nine{{1, 3}, {2, 3}, {5, 3}};
    const std::map<int, int> eleven{{3, 1}, {4, 3}, {7, 3}, {6, 4}};
    bar(0).giveTasks(actor(0), nine);
    bar(0).giveTasks(actor(1), eleven);
    net_.frames(10);
    // Each player's stations in turn, as fast as the completion tablet lets one player go.
    auto stationsOf = [](const std::map<int, int>& tasks) {
        std::vector<std::pair<int, int>> out;
        for (const auto& [id, steps] : tasks)
            for (int st = 1; st <= steps; ++st) out.emplace_back(id, st);
        return out;
    };
    const auto mine = stationsOf(nine), theirs = stationsOf(eleven);
    for (size_t k = 0; k < 9; ++k) {
        bar(0).completeStep(mine[k].first, mine[k].second);
        bar(1).completeStep(theirs[k].first, theirs[k].second);
        net_.runUntil([] { return false; }, 1.4);
    }
    net_.runUntil([] { return false; }, 3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(data(i).totalTasksCompleted, 18);
        EXPECT_FLOAT_EQ(bar(i).fillAmount, 0.9f);
        EXPECT_EQ(roundEnd(i).wins, 0);
    }
    bar(1).completeStep(theirs[9].first, theirs[9].second);
    net_.runUntil([] { return false; }, 1);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(bar(i).fillAmount, 0.95f) << "the deserter's bar fills too";
        EXPECT_EQ(roundEnd(i).wins, 1) << "client " << i << ": one win, sent by the referee alone";
    }
}

// A player whose bar shows before the referee's: its list comes at once and the referee counts its steps.
TEST_F(RoomTest, TheRefereeCountsStepsFromItsFirstListOnEvenBeforeItsOwnBarShows) {
    join({0, 2});
    // The draw follows the referee's copy of the rules.
    s(0).client().state().get<core::RoomRuleValues>().ruleValues["normal"] = 2;
    bar(1).onShow();
    net_.frames(10);
    ASSERT_FALSE(bar(1).tasks.empty());
    EXPECT_FALSE(bar(0).initialized);
    const auto [task, steps] = *bar(1).tasks.begin();
    bar(1).completeStep(task, 1);
    net_.frames(10);
    EXPECT_EQ(data(0).totalTasksCompleted, 1);
    EXPECT_EQ(data(1).totalTasksCompleted, 1);
    EXPECT_EQ(bar(0).stepReferee().stepsLeft(actor(1)), bar(1).myTasks - 1);
}

// An honest step that delay bunched too close to the last one is refused, lit again for its player alone and
// counted when made again.
TEST_F(RoomTest, AStepTooSoonLightsAgainForItsPlayerAndCountsWhenMadeAgain) {
    join({2, 2, 0});
    for (size_t i = 0; i < 3; ++i) bar(i).initialized = true;
    bar(0).giveTasks(actor(1), {{1, 3}});
    bar(0).giveTasks(actor(0), {{1, 3}});
    net_.frames(10);
    auto lit = [&](size_t i, int sub) {
        return stationGroup(s(i).client().scene(), 1, sub)->findChild("Active")->activeSelf();
    };
    bar(1).completeStep(1, 1);
    net_.frames(5);
    // The completion tablet puts the station out before the step is reported.
    stationGroup(s(1).client().scene(), 1, 2)->findChild("Active")->setActive(false);
    bar(1).completeStep(1, 2);
    net_.frames(10);
    EXPECT_EQ(data(0).totalTasksCompleted, 1);
    EXPECT_EQ(bar(0).stepReferee().refusals().tooFast, 1u);
    EXPECT_TRUE(lit(1, 2)) << "the refused station is lit again";
    EXPECT_TRUE(marker(1, 1, 2));
    EXPECT_TRUE(lit(0, 2)) << "the referee's own station of that task was never touched";
    net_.runUntil([] { return false; }, 1.5);
    bar(1).completeStep(1, 2);
    net_.frames(10);
    EXPECT_EQ(data(0).totalTasksCompleted, 2);
    EXPECT_EQ(data(1).totalTasksCompleted, 2);
}

// A patched client's steps: none of them moves the bar or ends the round, and the referee counts each.
TEST_F(RoomTest, ForgedStepsChangeNeitherTheBarNorTheRoundsEnd) {
    join({2, 2, 0});
    for (size_t i = 0; i < 3; ++i) bar(i).initialized = true;
    bar(0).giveTasks(actor(1), {{1, 3}});
    bar(0).giveTasks(actor(0), {{2, 3}});
    net_.frames(10);
    bar(1).completeStep(1, 1);
    net_.runUntil([] { return false; }, 2);
    ASSERT_EQ(data(0).totalTasksCompleted, 1) << "the honest first step counts";
    struct Case {
        const char* what;
        size_t sender;
        int taskId, station;
        std::uint64_t StepReferee::Refusals::*counter;
    };
    const Case cases[] = {
        // Right after a counted step, before any other.
        {"a step sooner than a mini-game ends", 1, 1, 2, &StepReferee::Refusals::tooFast},
        {"a task it was not given", 1, 5, 1, &StepReferee::Refusals::notToDo},
        {"a station past its task's", 1, 1, 4, &StepReferee::Refusals::notToDo},
        {"a step already done", 1, 1, 1, &StepReferee::Refusals::notToDo},
        {"another player's station", 1, 2, 1, &StepReferee::Refusals::notToDo},
        {"a deserter's step", 2, 1, 2, &StepReferee::Refusals::notInnocent},
    };
    bar(1).completeStep(1, 3);
    net_.frames(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = bar(0).stepReferee().refusals();
        s(c.sender).view(3)->rpc("report_task_step", CallTarget::Referee,
                                 {Value(std::int32_t{c.taskId}), Value(std::int32_t{c.station})});
        net_.frames(5);
        EXPECT_EQ(bar(0).stepReferee().refusals().*c.counter - before.*c.counter, 1u);
    }
    // Sixty raised events and counted-step calls of the patched client reach no bar either.
    for (int k = 0; k < 60; ++k) {
        s(1).network().raiseEvent(protocol::EventCode::kTaskStepDone, {});
        s(1).view(3)->rpc("_CompleteTaskProgress", CallTarget::AllKept, {Value(actor(1)), Value(1)});
    }
    net_.runUntil([] { return false; }, 2);
    for (size_t i : {0u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(data(i).totalTasksCompleted, 2);
        EXPECT_EQ(roundEnd(i).wins + roundEnd(i).loses, 0);
    }
    // The referee's codes from a player are no lag: after twenty the referee took the patched client out.
    EXPECT_FALSE(s(1).network().inRoom());
    EXPECT_EQ(core::EventRouter::of(s(0).client()).counters().expelled, 1u);
}

TEST_F(RoomTest, ForgedTotalsListsAndEndingsFromOthersAreDropped) {
    join({2, 2, 0});
    for (size_t i = 0; i < 3; ++i) bar(i).initialized = true;
    // A total announced by a player, and malformed ones.
    s(2).view(3)->rpc("receive_tasks", CallTarget::AllKept, {Value(std::int32_t{5}), Value(actor(2))});
    s(2).view(3)->rpc("receive_tasks", CallTarget::AllKept, {Value("five"), Value(actor(2))});
    s(2).view(3)->rpc("receive_tasks", CallTarget::AllKept, {Value(std::int32_t{-4}), Value(actor(2))});
    s(2).view(3)->rpc("receive_tasks", CallTarget::AllKept, {});
    // A list a player writes itself.
    s(2).view(3)->rpc("receive_task_list", CallTarget::All, {Value(realtime::IntMap{{1, 3}})});
    // Endings sent by a player who is not the referee.
    s(1).view(3)->rpc("WinByProgressBar", CallTarget::All);
    s(1).view(3)->rpc("LoseByProgressBar", CallTarget::All);
    s(1).view(3)->rpc("WatchingCam", CallTarget::All, {Value(std::int32_t{1})});
    net_.frames(10);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(data(i).totalTasks, 0);
        EXPECT_EQ(roundEnd(i).wins + roundEnd(i).loses, 0);
        EXPECT_TRUE(bar(i).tasks.empty());
        // The router refused them by the calls' rules, on every client the sender's own included.
        const auto& counted = core::EventRouter::of(s(i).client()).counters();
        EXPECT_EQ(counted.refusedNotHost, 4u) << i;
    }
    bar(0).callLose();
    net_.frames(10);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(roundEnd(i).loses, 1);
}

TEST_F(RoomTest, ACompletionHidesOneMarkerOnTheCompletersScreenOnly) {
    join({2, 2});
    for (size_t i = 0; i < 2; ++i) {
        bar(i).initialized = true;
        bar(0).giveTasks(actor(i), {{2, 3}});
    }
    net_.frames(10);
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

// `expected` is the number of live separators on each client's bar.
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
        // An object marked for destruction can still be listed among the children, so it is left
        // out of the count.
        for (auto* c : holder->children()) alive += c->isBeingDestroyed() ? 0u : 1u;
        EXPECT_EQ(alive, GetParam().expected) << "client " << i;
    }
}

// {2, 1, 2, 0, 2} has four players with a role other than 0 and so three gaps between them; {2, 0}
// has one such player and no gap.
INSTANTIATE_TEST_SUITE_P(Rooms, SeparatorTest,
                         ::testing::Values(SeparatorCase{{2, 0}, 0}, SeparatorCase{{2, 1, 2, 0, 2}, 3}));

}  // namespace
}  // namespace jelly::tasks::test
