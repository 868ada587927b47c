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

}  // namespace
}  // namespace jelly::server::testing
