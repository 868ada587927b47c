#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "bots/bot_tunables.h"
#include "server/net/net_server.h"
#include "sim/sim_match.h"

namespace jelly::bots {
namespace {

// Bots on a real server over loopback: the lobby by code, the host's start and the first steps of a round, as
// `jelly sim --connect` plays them, at the speed the runner holds against a server.
TEST(ServerMatchTest, BotsJoinByCodeStartARoundAndCompleteStepsOverLoopback) {
    server::net::NetServerOptions serverOptions;
    serverOptions.bind = "127.0.0.1";
    serverOptions.port = 0;
    server::net::NetServer server(serverOptions);
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;

    sim::SimOptions options;
    options.players = 4;
    options.seed = 5;
    options.connect = "127.0.0.1:" + std::to_string(server.port());
    std::ostringstream out;
    auto m = sim::SimMatch::create(options, &out, error);
    ASSERT_TRUE(m) << error;

    std::map<std::string, int> kinds;
    m->log().observe([&](const matchlog::MatchLog::Line& l) { ++kinds[l.value("ev", std::string())]; });
    const auto start = std::chrono::steady_clock::now();
    const auto wall = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    constexpr double kWallLimit = 40;
    while (kinds["step"] < 2 && wall() < kWallLimit) {
        server.step(wall());
        m->step();
        const double ahead = m->time() / BotTunables::serverGameSpeed - wall();
        if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
    }
    server.step(wall());
    EXPECT_EQ(kinds["room_created"], 1);
    EXPECT_EQ(kinds["room_joined"], options.players);
    EXPECT_EQ(kinds["round_start"], options.players);
    EXPECT_GE(kinds["step"], 2) << "after " << wall() << " s of wall time, " << m->time()
                                << " s of game time";
    EXPECT_EQ(server.counters().droppedOf(server::net::DropReason::RateLimited), 0u)
        << "the bots stay within the rate";
}

}  // namespace
}  // namespace jelly::bots
