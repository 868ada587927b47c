#include "tasks/step_referee.h"

#include <gtest/gtest.h>

#include <vector>

#include "tasks/task_tunables.h"

namespace jelly::tasks {
namespace {

using Verdict = StepReferee::Verdict;

constexpr double kGap = TaskTunables::quickestStep;
constexpr double kLag = TaskTunables::stepLagAllowance;

// One player with six stations of two tasks; reports arrive at the given times, one station each in turn.
std::vector<Verdict> judgeArrivals(const std::vector<double>& arrivals) {
    StepReferee referee;
    referee.give(7, {{2, 3}, {4, 3}});
    std::vector<Verdict> out;
    int k = 0;
    for (double at : arrivals) {
        const int task = k < 3 ? 2 : 4;
        out.push_back(referee.judge(7, true, task, k % 3 + 1, at));
        ++k;
    }
    return out;
}

TEST(StepRefereeTest, HonestStepsDelayedUnevenlyByLagPassAndAForgersBurstDoesNot) {
    struct Case {
        const char* what;
        std::vector<double> arrivals;
        std::vector<Verdict> expected;
    };
    const auto ok = Verdict::counted, fast = Verdict::tooFast;
    const Case cases[] = {
        {"one tablet apart", {0, kGap, 2 * kGap, 3 * kGap}, {ok, ok, ok, ok}},
        // Sent a tablet apart, the first held back by almost the whole allowance, the next ones not.
        {"bunched by lag", {kLag - 0.05, kGap, 2 * kGap + kLag - 0.05, 3 * kGap}, {ok, ok, ok, ok}},
        {"a burst", {0, 0.05, 0.1, 0.15}, {ok, fast, fast, fast}},
        // After one step let in early, the next is due a whole gap after the one it came early for.
        {"one early, then one a gap on",
         {0, kGap - kLag + 0.01, kGap - kLag + 0.06, 2 * kGap + 0.02},
         {ok, ok, fast, ok}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(judgeArrivals(c.arrivals), c.expected);
    }
}

TEST(StepRefereeTest, OnlyAnInnocentsOwnStationsStillToDoCount) {
    StepReferee referee;
    referee.give(3, {{1, 3}});
    EXPECT_EQ(referee.judge(3, false, 1, 1, 0), Verdict::notInnocent);
    EXPECT_EQ(referee.judge(4, true, 1, 1, 0), Verdict::notToDo) << "a player given nothing";
    EXPECT_EQ(referee.judge(3, true, 2, 1, 0), Verdict::notToDo) << "a task not drawn";
    EXPECT_EQ(referee.judge(3, true, 1, 1, 10), Verdict::counted);
    EXPECT_EQ(referee.judge(3, true, 1, 1, 20), Verdict::notToDo) << "a station done already";
    EXPECT_EQ(referee.stepsLeft(3), 2);
    EXPECT_EQ(referee.refusals().notToDo, 3u);
    EXPECT_EQ(referee.refusals().notInnocent, 1u);
}

// A referee that took over knows only how many steps a player has left: any new station counts, up to that.
TEST(StepRefereeTest, ATakenOverPlayerCountsUpToItsStepsLeftWithoutRepeats) {
    StepReferee referee;
    referee.takeOver(5, 2);
    EXPECT_EQ(referee.judge(5, true, 6, 1, 0), Verdict::counted);
    EXPECT_EQ(referee.judge(5, true, 6, 1, 10), Verdict::notToDo);
    EXPECT_EQ(referee.judge(5, true, 6, 2, 20), Verdict::counted);
    EXPECT_EQ(referee.judge(5, true, 6, 3, 30), Verdict::notToDo);
    EXPECT_EQ(referee.stepsLeft(5), 0);
}

}  // namespace
}  // namespace jelly::tasks
