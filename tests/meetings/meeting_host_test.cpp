#include <string>
#include <vector>

#include "meeting_fixture.h"
#include "platform/engine/image.h"

namespace jelly::meetings::testing {
namespace {

using core::GameStates;
constexpr int kInnocent = 2, kDeserter = 0;

// The host leaves a room of six at each step of a meeting it owes something to; the new host takes over
// what has not happened yet, and the meeting ends for the four left.
class MeetingHostTest : public MeetingFixture {
  protected:
    void SetUp() override {
        play({kInnocent, kInnocent, kInnocent, kInnocent, kInnocent, kDeserter}, 1);
        emergency(0);
    }
    void hostLeaves() {
        auto& leaver = host();
        leaver.network().leaveRoom();
        net_.removeSession(leaver);
        step();
    }
    // The votes of the five who stay: three for player 2 (an innocent), one for player 1, one skip.
    void othersVote(bool hostGone) {
        const size_t off = hostGone ? 1 : 0;
        ASSERT_TRUE(voteFor(1 - off, 2 - off));
        ASSERT_TRUE(voteFor(3 - off, 2 - off));
        ASSERT_TRUE(voteFor(5 - off, 1 - off));
        ASSERT_TRUE(skip(2 - off));
        ASSERT_TRUE(voteFor(4 - off, 2 - off));
    }
    void expectMeetingEnded(size_t ejections) {
        ASSERT_TRUE(untilPlayingAgain()) << "the meeting hung after the host left";
        for (auto* x : net_.sessions()) {
            SCOPED_TRACE(x->client().name());
            EXPECT_EQ(seen_[x->network().localActor()].ejected.size(), ejections)
                << "voids " << seen_[x->network().localActor()].voids << " votes "
                << seen_[x->network().localActor()].votes.size();
            EXPECT_EQ(seen_[x->network().localActor()].ended, 1);
        }
    }
};

TEST_F(MeetingHostTest, LeavingInTheDiscussion) {
    run(2);
    hostLeaves();
    untilVoting();
    othersVote(true);
    // Everybody living has voted: the new host closes the vote at once, long before its countdown ends.
    ASSERT_TRUE(runUntil([&] { return voteScreen(0) && voteScreen(0)->votingEnded; }, 2));
    expectMeetingEnded(2);
}

TEST_F(MeetingHostTest, LeavingWhenEverybodyElseHasVoted) {
    untilVoting();
    othersVote(false);
    ASSERT_FALSE(voteScreen(1)->votingEnded) << "the host's own vote is still missing";
    hostLeaves();
    ASSERT_TRUE(runUntil([&] { return voteScreen(0) && voteScreen(0)->votingEnded; }, 2))
        << "the new host closes the vote as soon as it takes over";
    expectMeetingEnded(2);
}

TEST_F(MeetingHostTest, LeavingAfterTheVotingCountdownEnded) {
    untilVoting();
    ASSERT_TRUE(voteFor(1, 2));
    // The host's program stalls past its own countdown, then leaves without having closed the vote.
    ASSERT_TRUE(runUntil([&] { return timer(1) && timer(1)->voteLeft <= 0; }, 15));
    hostLeaves();
    ASSERT_TRUE(runUntil([&] { return voteScreen(0) && voteScreen(0)->votingEnded; }, 3));
    expectMeetingEnded(1);
}

TEST_F(MeetingHostTest, LeavingDuringTheReveal) {
    untilVoting();
    othersVote(false);
    ASSERT_TRUE(skip(0));
    ASSERT_TRUE(runUntil([&] { return voteScreen(1)->votingEnded; }, 2));
    hostLeaves();
    // The reveal shows six votes half a second apart; the leaver's skip is counted, its token in grey where
    // the others' take their voters' colours.
    run(3.5);
    auto* box = timer(0)->gameObject().findChild(std::string(N::skip))->findChild(std::string(N::box));
    ASSERT_EQ(box->children().size(), 2u);
    int grey = 0;
    for (auto* token : box->children())
        if (auto* image = token->getComponent<engine::Image>(); image && image->color.r < 0.9f &&
                                                                image->color.r == image->color.g &&
                                                                image->color.g == image->color.b)
            ++grey;
    EXPECT_EQ(grey, 1);
    expectMeetingEnded(2);
}

TEST_F(MeetingHostTest, LeavingBeforeThePenaltyDraw) {
    untilVoting();
    othersVote(false);
    ASSERT_TRUE(skip(0));
    // The innocent's ejection run gets as far as its penalty message; the host goes before it draws.
    ASSERT_TRUE(runUntil([&] { return !seen_[actor(1)].ejected.empty(); }, 30));
    // Into the penalty message, which follows the impostor line.
    run(9);
    hostLeaves();
    expectMeetingEnded(2);
    const auto& e = seen_[actor(1)].ejected;
    EXPECT_TRUE(e.back().penalty);
}

}  // namespace
}  // namespace jelly::meetings::testing
