/*
 * Checks the two decisions behind an ejection, without a room or a scene: VoteTally finds who is
 * voted out, and PenaltyDraw picks who pays for it. Both take plain values, so each rule is a row
 * or a short list of ids.
 */
#include "meetings/vote_tally.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "meetings/penalty_draw.h"
#include "platform/engine/random.h"

namespace jelly::meetings {
namespace {

// Avatars 11 (seat 0), 12 (seat 1) and 13 (seat 2); -1 is a skip.
constexpr CountedVote A{11, 0}, B{12, 1}, C{13, 2}, Skip{-1, -1};

// targets is the number of different choices that got a vote, and all skips together count as one
// of them.
struct TallyCase {
    const char* name;
    std::vector<CountedVote> votes;
    std::optional<std::int32_t> ejected;
    int targets;
};

TEST(VoteTallyTest, OnlyAUniqueTopAboveTheSkipsEjects) {
    // A winner must beat both the next seat and the skips. With A, Skip, A, Skip, A the seat has 3
    // against 2 and avatar 11 goes; without the last vote it is 2 against 2 and nobody does.
    const std::vector<TallyCase> cases = {
        {"2 A, 2 B, 1 skip: tie at the top", {A, A, B, B, Skip}, std::nullopt, 3},
        {"2 A, 2 skips: a seat equal to the skips", {A, Skip, A, Skip}, std::nullopt, 2},
        {"3 A, 2 skips", {A, Skip, A, Skip, A}, 11, 2},
        {"1 A and nothing else", {A}, 11, 1},
        {"nobody voted", {}, std::nullopt, 0},
        {"skips only", {Skip, Skip}, std::nullopt, 1},
        {"skips lead a seat", {Skip, Skip, B}, std::nullopt, 2},
        {"a later seat alone on top", {A, C, C}, 13, 2},
        {"a tie below a unique top", {A, B, C, C, C}, 13, 3},
        {"three seats of one vote each", {A, B, C}, std::nullopt, 3},
        {"a seat below the skips but above another", {A, A, Skip, Skip, Skip, B}, std::nullopt, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = VoteTally::of(c.votes);
        EXPECT_EQ(t.ejected(), c.ejected);
        EXPECT_EQ(t.forceNoVote(), !c.ejected.has_value());
        EXPECT_EQ(t.targets(), c.targets);
    }
}

TEST(VoteTallyTest, AVoteForAPlayerWithoutASeatCountsForItsTargetOnly) {
    // A player whose seat is unknown still has a target entry, but no seat wins for it.
    const auto t = VoteTally::of({{20, -1}, {20, -1}});
    // Both votes name avatar 20, hence one target; with -1 for a seat they add to no seat's count.
    EXPECT_EQ(t.targets(), 1);
    EXPECT_EQ(t.ejected(), std::nullopt) << "no seat holds the votes";
}

TEST(PenaltyDrawTest, ChoosesOnlyQualifyingCandidatesAndAlwaysEnds) {
    // A fixed seed makes the draws the same on every run.
    engine::Random random(7);
    const std::vector<std::int32_t> voters = {21, 22, 23};
    std::set<std::int32_t> chosen;
    // With two candidates who qualify, 200 draws make it practically certain that both turn up.
    for (int k = 0; k < 200; ++k) {
        const auto c = PenaltyDraw::choose(
            voters, [](std::int32_t v) { return v != 22; }, random);
        ASSERT_TRUE(c);
        EXPECT_NE(*c, 22) << "a candidate who does not qualify is never chosen";
        chosen.insert(*c);
    }
    EXPECT_EQ(chosen, (std::set<std::int32_t>{21, 23})) << "every qualifying candidate can be drawn";
    // With no qualifying candidate the draw must return empty; one that kept trying until somebody
    // qualified would hang here.
    EXPECT_EQ(PenaltyDraw::choose(
                  voters, [](std::int32_t) { return false; }, random),
              std::nullopt);
    EXPECT_EQ(PenaltyDraw::choose(
                  {}, [](std::int32_t) { return true; }, random),
              std::nullopt);
}

}  // namespace
}  // namespace jelly::meetings
