#include <optional>
#include <string>
#include <vector>

#include "core/event_router.h"
#include "core/spawn_points.h"
#include "meeting_fixture.h"
#include "platform/engine/text.h"
#include "protocol/event_code.h"
#include "protocol/view_ids.h"

namespace jelly::meetings::testing {
namespace {

using core::GameStates;
using realtime::Value;
// play takes one of these for each player, in player order, so a place in its list is the index
// that s, actor, voteFor and dead use.
constexpr int kInnocent = 2, kDeserter = 0;
// A player's part in one meeting: the player voted for, kSkip, or kNone (no vote at all).
constexpr int kSkip = -1, kNone = -2;

// Turns a list of votes, one entry for each player, into a complete meeting. It suits only
// verdicts after which the round goes on, because it waits for play to resume.
class MeetingTest : public MeetingFixture {
  protected:
    // Everybody casts the given votes in the voting phase, then the meeting runs to its end.
    void meeting(const std::vector<int>& votes) {
        // Player 0 makes the call each time, so a test with several meetings keeps player 0 in the
        // game. A failed ASSERT in here leaves only this helper, and the calling test runs on.
        emergency(0);
        untilVoting();
        // The index is the voter and the value is the target: {1, kSkip} means player 0 votes for
        // player 1 and player 1 skips. Players beyond the end of the list cast nothing.
        for (size_t i = 0; i < votes.size(); ++i) {
            // Dead players need kNone as well, since their vote would be refused. When a living
            // player is left out, the vote stays open until its countdown ends.
            if (votes[i] == kNone) continue;
            SCOPED_TRACE("voter " + std::to_string(i));
            if (votes[i] == kSkip)
                ASSERT_TRUE(skip(i));
            else
                ASSERT_TRUE(voteFor(i, static_cast<size_t>(votes[i])));
        }
        ASSERT_TRUE(untilPlayingAgain()) << "the meeting never ended";
    }
    // Keeps the order in which client i saw the ejections, so a voted ejection stands before the
    // penalty that follows it.
    std::vector<std::int32_t> ejectedSeenBy(size_t i) {
        std::vector<std::int32_t> out;
        for (const auto& e : seen_[actor(i)].ejected) out.push_back(e.actor);
        return out;
    }
};

TEST_F(MeetingTest, TheCallWaitsForItsCooldownThenGathersEveryoneAtTheirSeats) {
    play({kInnocent, kInnocent, kInnocent, kDeserter});
    // With the cooldown running the panel's button does nothing.
    statics(s(1)).callCooldownLeft = 5;
    auto* panel = scene(1).instantiate(std::string(N::panelTemplate));
    ASSERT_NE(panel, nullptr);
    step();
    EXPECT_TRUE(engine::controls::press(scene(1), std::string(N::callButton)));
    run(1);
    EXPECT_EQ(state(s(1)), GameStates::Playing);
    scene(1).destroy(*panel);

    emergency(1);
    for (auto* x : net_.sessions()) {
        SCOPED_TRACE(x->client().name());
        EXPECT_EQ(state(*x), GameStates::Meeting);
        EXPECT_EQ(seen_[x->network().localActor()].meetings, 1);
        auto* t = VotingScreen::current(x->client().scene());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->callerID, actor(1));
        EXPECT_EQ(t->suspectID, -1) << "an emergency call names no suspect";
        auto* callerSeat = t->gameObject().findChild(std::to_string(seatOf(1)));
        ASSERT_NE(callerSeat, nullptr);
        EXPECT_TRUE(callerSeat->findChild(std::string(N::callerMark))->activeSelf());
        EXPECT_FALSE(callerSeat->findChild(std::string(N::suspectMark))->activeSelf());
        const auto& points = x->client().state().get<core::SpawnPoints>().spawn;
        for (size_t i = 0; i < net_.size(); ++i) {
            const auto at = x->view(viewOf(i))->gameObject().position();
            const auto seat = points[static_cast<size_t>(seatOf(i) - 1)];
            EXPECT_NEAR(at.x, seat.x, 0.01f) << "player " << i;
            EXPECT_NEAR(at.y, seat.y, 0.01f) << "player " << i;
        }
    }
    // The call cooldown does not run during the meeting.
    statics(s(2)).callCooldownLeft = 7;
    run(3);
    EXPECT_EQ(statics(s(2)).callCooldownLeft, 7);
    // A second call while the meeting is on is dropped on every client.
    MeetingCaller::current(s(2).client())->callMeeting(-1, actor(2), -1);
    run(0.5);
    for (auto* x : net_.sessions()) EXPECT_EQ(seen_[x->network().localActor()].meetings, 1);
}

TEST_F(MeetingTest, EachTallyGivesTheSameVerdictEverywhereAndSetsTheCallCooldown) {
    // Six players, player 5 the deserter; meetings one after another in the same round.
    play({kInnocent, kInnocent, kInnocent, kInnocent, kInnocent, kDeserter});
    struct Row {
        const char* name;
        std::vector<int> votes;
        std::optional<size_t> ejected;
    };
    const std::vector<Row> rows = {
        {"2 for A, 2 for B, 1 skip", {1, 1, 3, 3, kSkip, kNone}, std::nullopt},
        {"2 for A, 2 skips", {1, kSkip, 1, kSkip, kNone, kNone}, std::nullopt},
        {"nobody votes", {kNone, kNone, kNone, kNone, kNone, kNone}, std::nullopt},
        {"3 for A, 2 skips", {1, 1, kSkip, 1, kSkip, kNone}, 1},
        {"a single vote", {kNone, kNone, 2, kNone, kNone, kNone}, 2},
    };
    size_t ejections = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int voidsBefore = seen_[actor(0)].voids;
        meeting(row.votes);
        for (auto* x : net_.sessions()) {
            SCOPED_TRACE(x->client().name());
            auto& seen = seen_[x->network().localActor()];
            EXPECT_EQ(seen.voids, voidsBefore + (row.ejected ? 0 : 1));
            if (row.ejected) {
                ASSERT_EQ(seen.ejected.size(), ejections + 1);
                EXPECT_EQ(seen.ejected.back().actor, actor(*row.ejected));
                EXPECT_FALSE(seen.ejected.back().impostor);
                EXPECT_FALSE(seen.ejected.back().penalty) << "the room plays without the penalty";
                // An ejection leaves the cooldown where the alert found it (the caller's was spent).
                EXPECT_EQ(statics(*x).callCooldownLeft, seen.cooldownAtCall);
            } else {
                EXPECT_EQ(statics(*x).callCooldownLeft, 15) << "a void vote restarts the call cooldown";
            }
            EXPECT_EQ(VotingScreen::current(x->client().scene()), nullptr);
            // The living show their name labels again once the meeting is over.
            for (size_t i = 0; i < net_.size(); ++i) {
                auto* label = x->view(viewOf(i))->gameObject().findChild("nameUI");
                ASSERT_NE(label, nullptr);
                if (aliveOn(0, i)) {
                    EXPECT_TRUE(label->getComponent<engine::Text>()->enabled()) << "player " << i;
                }
            }
            EXPECT_EQ(x->client().scene().find(std::string(N::meeting)), nullptr);
        }
        if (row.ejected) {
            ++ejections;
            for (size_t v = 0; v < net_.size(); ++v) EXPECT_FALSE(aliveOn(v, *row.ejected));
        }
    }
}

TEST_F(MeetingTest, AnEjectedInnocentCostsOneOfItsVotersWhenTheVotesWereSplit) {
    // The second argument turns the penalty on; the tally test leaves it out and expects none.
    play({kInnocent, kInnocent, kInnocent, kInnocent, kDeserter}, 1);
    // Player 2, an innocent, leads by two votes to one. Players 0 and 1 voted for it and are the
    // only ones who may pay; player 3 chose the deserter.
    meeting({2, 2, kNone, 4, kNone});
    const auto first = ejectedSeenBy(0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], actor(2));
    EXPECT_TRUE(first[1] == actor(0) || first[1] == actor(1)) << "a voter for the innocent pays";
    for (auto* x : net_.sessions()) {
        const auto& e = seen_[x->network().localActor()].ejected;
        ASSERT_EQ(e.size(), 2u);
        EXPECT_FALSE(e[0].penalty);
        EXPECT_TRUE(e[1].penalty);
        EXPECT_EQ(e[1].actor, first[1]) << "every client ejects the host's choice";
    }
}

TEST_F(MeetingTest, AUnanimousVoteAgainstAnInnocentCostsNobodyElse) {
    play({kInnocent, kInnocent, kInnocent, kInnocent, kDeserter}, 1);
    // All four votes cast name player 1, who does not vote. The missing vote is no dissent, so the
    // penalty stays away although it is on.
    meeting({1, kNone, 1, 1, 1});
    for (auto* x : net_.sessions()) EXPECT_EQ(seen_[x->network().localActor()].ejected.size(), 1u);
}

TEST_F(MeetingTest, AnEjectedDeserterIsNeverPaidForAndTheRoundEnds) {
    play({kInnocent, kInnocent, kInnocent, kDeserter}, 1);
    emergency(0);
    untilVoting();
    ASSERT_TRUE(voteFor(0, 3));
    ASSERT_TRUE(voteFor(1, 3));
    ASSERT_TRUE(voteFor(2, 0));
    // Ejecting the only deserter ends the round, so this waits for RoundOver; the meeting helper
    // would wait for play that does not resume.
    ASSERT_TRUE(runUntil([&] { return state(host()) == GameStates::RoundOver; }, 40));
    // Gives a penalty time to appear if one were wrongly drawn. The vote was split two to one, so
    // only the deserter's part keeps it away.
    run(10);
    const auto& e = seen_[actor(1)].ejected;
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].actor, actor(3));
    EXPECT_TRUE(e[0].impostor);
}

TEST_F(MeetingTest, TheDeadCannotVoteAndForgedCallsAreDropped) {
    play({kInnocent, kInnocent, kInnocent, kInnocent, kDeserter});
    dead(3);
    // A meeting in another player's name, and a dead player's own, are refused by the referee (client 0).
    auto& referee = core::EventRouter::of(s(0).client());
    const auto refusedBefore = referee.counters();
    s(1).network().raiseEvent(protocol::EventCode::kCallMeeting, {Value(-1), Value(actor(2)), Value(-1)});
    s(3).network().raiseEvent(protocol::EventCode::kCallMeeting, {Value(-1), Value(actor(3)), Value(-1)});
    run(0.5);
    EXPECT_EQ(referee.counters().refusedNotOwner, refusedBefore.refusedNotOwner + 1);
    EXPECT_EQ(referee.counters().refusedNotAlive, refusedBefore.refusedNotAlive + 1);
    for (size_t i : {0u, 1u, 2u, 4u}) EXPECT_EQ(state(s(i)), GameStates::Playing) << i;

    emergency(0);
    untilVoting();
    EXPECT_FALSE(engine::controls::canPress(scene(3), std::string(N::skipButton)))
        << "the dead see the skip control disabled";
    engine::controls::press(scene(3), std::string(N::seatButton) + std::to_string(seatOf(1)));
    step();
    EXPECT_FALSE(engine::controls::canPress(scene(3), std::string(N::voteYes)))
        << "a seat opens no confirmation for the dead";
    auto votingRelay = [&](size_t i) { return s(i).view(protocol::ViewIds::VotingScreen); };
    // The dead player's own client sends a vote anyway; and a living one votes in another's name.
    votingRelay(3)->rpc("publishMyVote", realtime::CallTarget::AllKept, {Value(viewOf(3)), Value(-1)});
    votingRelay(1)->rpc("publishMyVote", realtime::CallTarget::AllKept, {Value(viewOf(2)), Value(-1)});
    // Only the host closes the vote or gives the verdict.
    votingRelay(2)->rpc("callNoVotes", realtime::CallTarget::AllKept);
    run(1);
    for (size_t i : {0u, 1u, 2u, 4u}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(voteScreen(i)->totalVotes.empty()) << "no forged or dead vote counts";
        EXPECT_EQ(seen_[actor(i)].voids, 0);
    }
    // The referee refused the dead vote and the one in another's name, and holds each against its sender.
    EXPECT_EQ(referee.counters().refusedNotAlive, refusedBefore.refusedNotAlive + 2);
    EXPECT_EQ(referee.counters().refusedNotOwner, refusedBefore.refusedNotOwner + 2);
    EXPECT_EQ(referee.refusalsBySender().at(actor(3)), 2u);
    EXPECT_EQ(referee.refusalsBySender().at(actor(1)), 2u);
    EXPECT_GE(referee.counters().refusedNotHost, 1u);
    // The living vote once each: pressing skip twice casts one vote.
    ASSERT_TRUE(skip(0));
    EXPECT_FALSE(skip(0));
    run(0.5);
    EXPECT_EQ(voteScreen(1)->totalVotes.size(), 1u);
}

TEST_F(MeetingTest, SkipDuringTheDiscussionDoesNothing) {
    play({kInnocent, kInnocent, kInnocent, kDeserter});
    emergency(0);
    run(3);
    ASSERT_TRUE(timer(0) && timer(0)->discussing());
    EXPECT_TRUE(engine::controls::press(scene(0), std::string(N::skipButton)));
    run(0.5);
    EXPECT_TRUE(voteScreen(1)->totalVotes.empty());
    EXPECT_TRUE(statics(s(0)).canVote);
}

}  // namespace
}  // namespace jelly::meetings::testing
