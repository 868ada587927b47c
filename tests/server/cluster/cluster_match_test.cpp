#include <gtest/gtest.h>

#include "bots/bot_tunables.h"
#include "sim/sim_match.h"
#include "tests/server/cluster/cluster_harness.h"

namespace jelly::server::cluster::testing {
namespace {

using sim::SimMatch;
using sim::SimOptions;

// Two parties of bots, each connected to its own node, play one round in one room: the second party's bots
// are sent by their node to the node that serves the room.
TEST(ClusterMatchTest, BotsConnectedToTwoNodesPlayARoundTogether) {
    if (!LocalRedis::installed()) GTEST_SKIP() << "redis-server is not installed";
    ClusterHarness h(3);
    ASSERT_TRUE(h.started());
    SimOptions host;
    host.players = 3;
    host.expect = 6;
    host.seed = 3;
    // A short round: one task each and short meetings, so a slow build still finishes it in time.
    host.settings = {"normal=1", "discusstime=10", "votetime=10"};
    host.maxMinutes = 10;
    host.connect = h.node(0).address;
    std::string error;
    auto first = SimMatch::create(host, nullptr, error);
    ASSERT_TRUE(first) << error;
    std::unique_ptr<SimMatch> second;
    // The game runs at the speed a real server expects, against the wall clock.
    const double wallStart = steadyNow();
    const auto pace = [&](const SimMatch& m) {
        const double due = wallStart + m.time() / bots::BotTunables::serverGameSpeed;
        while (steadyNow() < due) h.pump();
    };
    while (first->board().code.empty() && first->time() < 60) {
        first->step();
        h.pump();
        pace(*first);
    }
    ASSERT_FALSE(first->board().code.empty()) << "the first party made no room";
    SimOptions guest = host;
    guest.connect = h.node(1).address;
    guest.join = first->board().code;
    guest.seed = 4;
    second = SimMatch::create(guest, nullptr, error);
    ASSERT_TRUE(second) << error;
    while (first->rounds().empty() && first->time() < host.maxMinutes * 60) {
        first->step();
        second->step();
        h.pump();
        pace(*first);
    }
    ASSERT_EQ(first->rounds().size(), 1u) << "at " << first->time() << " s of game time";
    EXPECT_TRUE(first->losses().empty());
    EXPECT_TRUE(second->losses().empty());
    // Every player ended up on the room's node; the second node only sent its clients on.
    EXPECT_EQ(h.service(0).roomCount(), 1u);
    EXPECT_EQ(h.service(1).roomCount(), 0u);
    EXPECT_GE(h.service(1).counters().redirects, 3u);
    for (auto* player : second->players()) {
        ASSERT_TRUE(player->network().inRoom());
        EXPECT_EQ(player->network().room()->name, first->board().code);
        EXPECT_EQ(player->network().room()->playerCount(), 6);
    }
}

}  // namespace
}  // namespace jelly::server::cluster::testing
