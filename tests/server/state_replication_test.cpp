#include <gtest/gtest.h>

#include "tests/server/harness.h"

namespace jelly::server::testing {
namespace {

struct Walk {
    std::vector<ObjectState> seen;
    ClientCounters counters;
};

// Client 0 walks its avatar for two seconds; client 1 samples what it sees each frame.
Walk walk(LinkConditions conditions, std::uint64_t seed) {
    Harness h(2, {}, seed);
    h.roomOfAll();
    const std::int32_t id = h.client(0).createObject("Player");
    h.frames(3);
    h.hub().setConditions(conditions);
    Walk run;
    for (int f = 0; f < 120; ++f) {
        const float x = static_cast<float>(f) * 0.1f;
        h.client(0).setObjectState(id, {x, 2.0f, f % 2, f < 60 ? 1.0f : -1.0f, 45.0f});
        h.frames(1);
        const NetworkObject* seen = h.client(1).object(id);
        if (seen != nullptr && seen->hasState) run.seen.push_back(seen->state);
    }
    h.frames(60);
    const NetworkObject* last = h.client(1).object(id);
    if (last != nullptr) run.seen.push_back(last->state);
    run.counters = h.client(1).counters();
    return run;
}

TEST(StateReplication, OwnerStateReachesOthersAtTheFixedRate) {
    const Walk run = walk({}, 1);
    ASSERT_FALSE(run.seen.empty());
    EXPECT_EQ(run.seen.back(), (ObjectState{119 * 0.1f, 2.0f, 1, -1.0f, 45.0f}));
    // Twenty sends a second: samples change every third frame.
    int changes = 0;
    for (std::size_t n = 1; n < run.seen.size(); ++n) changes += run.seen[n] != run.seen[n - 1] ? 1 : 0;
    EXPECT_NEAR(changes, 40, 2);
}

TEST(StateReplication, DelayJitterAndLossKeepTheLatestAndAreDeterministic) {
    const LinkConditions bad{0.1, 0.08, 0.3};
    const Walk a = walk(bad, 7);
    const Walk b = walk(bad, 7);
    EXPECT_EQ(a.seen, b.seen);
    ASSERT_FALSE(a.seen.empty());
    // Never goes backwards in x, although jitter reorders packets.
    for (std::size_t n = 1; n < a.seen.size(); ++n) EXPECT_GE(a.seen[n].x, a.seen[n - 1].x);
    EXPECT_GT(a.counters.staleStates, 0u);
    // The owner keeps sending its latest, so the last state arrives despite loss.
    EXPECT_EQ(a.seen.back().x, 119 * 0.1f);
}

// Frames in which client 0 saw a new state of the objects of clients 1 and 2, every member setting its
// object's state each frame.
struct Arrivals {
    std::vector<int> ofClient1;
    std::vector<int> ofClient2;
};
Arrivals statesSeen(Harness& h, const std::int32_t (&ids)[3], int frames) {
    Arrivals out;
    std::int32_t seen[3] = {-1, -1, -1};
    for (int f = 0; f < frames; ++f) {
        for (int n = 0; n < 3; ++n)
            h.client(n).setObjectState(ids[n], {static_cast<float>(f), 0.0f, 0, 1.0f, 0.0f});
        h.frames(1);
        for (int n = 1; n < 3; ++n) {
            const NetworkObject* o = h.client(0).object(ids[n]);
            if (o == nullptr || o->stateSequence == seen[n]) continue;
            seen[n] = o->stateSequence;
            (n == 1 ? out.ofClient1 : out.ofClient2).push_back(f);
        }
    }
    return out;
}

// Clients 1 and 2 join client 0's room a frame apart (or with answers that took different times); each makes
// an object.
void joinApart(Harness& h, std::int32_t (&ids)[3]) {
    h.connectAll();
    h.client(0).createRoom("ABCDEF", Harness::gameOptions());
    h.frames(3);
    h.client(1).joinRoom("ABCDEF");
    h.frames(1);
    h.client(2).joinRoom("ABCDEF");
    h.frames(4);
    for (int n = 0; n < 3; ++n) ids[n] = h.client(n).createObject("Player");
    h.frames(3);
}

// Members that joined at different moments send on the room's beat, so their states arrive in the same
// frames.
TEST(StateReplication, MembersSendOnTheRoomsBeat) {
    Harness h(3);
    std::int32_t ids[3];
    joinApart(h, ids);
    const Arrivals seen = statesSeen(h, ids, 60);
    EXPECT_NEAR(static_cast<double>(seen.ofClient1.size()), 20.0, 1.0);
    EXPECT_EQ(seen.ofClient1, seen.ofClient2);
}

// Join answers that took different times put members off the beat; the service's later beat notices bring
// them back onto it.
TEST(StateReplication, BeatNoticesBringLateAnsweredMembersBackOnTheBeat) {
    Harness h(3, {0.0, 0.05, 0.0}, 3);
    std::int32_t ids[3];
    joinApart(h, ids);
    h.hub().setConditions({});
    const Arrivals before = statesSeen(h, ids, 30);
    ASSERT_NE(before.ofClient1, before.ofClient2) << "the jitter should have put the members off the beat";
    statesSeen(h, ids, static_cast<int>(Room::kBeatNoticeSeconds * 60));
    const Arrivals after = statesSeen(h, ids, 60);
    EXPECT_NEAR(static_cast<double>(after.ofClient1.size()), 20.0, 1.0);
    EXPECT_EQ(after.ofClient1, after.ofClient2);
}

// A member whose frames stall skips the beats it missed rather than moving its own.
TEST(StateReplication, AStalledMemberStaysOnTheBeat) {
    Harness h(3);
    std::int32_t ids[3];
    joinApart(h, ids);
    h.frames(20, {1});
    // Its first frame back sends at once the beat it missed; from the next beat on it is in step again.
    h.frames(3);
    const Arrivals seen = statesSeen(h, ids, 60);
    EXPECT_NEAR(static_cast<double>(seen.ofClient1.size()), 20.0, 1.0);
    EXPECT_EQ(seen.ofClient1, seen.ofClient2);
}

}  // namespace
}  // namespace jelly::server::testing
