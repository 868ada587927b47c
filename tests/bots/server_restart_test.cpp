#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "bots/bot_tunables.h"
#include "server/net/net_server.h"
#include "sim/sim_match.h"

namespace jelly::bots {
namespace {

// The server is killed in a round (gone with no goodbye) and started again on its port: every bot hears of
// the lost connection, connects again, the creator makes a new room in place of the lost one, the others
// join it and a round starts there.
TEST(ServerRestartTest, AfterAKilledAndRestartedServerTheBotsMeetInANewRoomAndStartARound) {
    server::net::NetServerOptions serverOptions;
    serverOptions.bind = "127.0.0.1";
    serverOptions.port = 0;
    auto server = std::make_unique<server::net::NetServer>(serverOptions);
    std::string error;
    ASSERT_TRUE(server->start(error)) << error;
    serverOptions.port = server->port();

    sim::SimOptions options;
    options.players = 4;
    options.seed = 5;
    options.reconnect = true;
    options.connect = "127.0.0.1:" + std::to_string(server->port());
    std::ostringstream out;
    auto m = sim::SimMatch::create(options, &out, error);
    ASSERT_TRUE(m) << error;

    std::map<std::string, int> kinds;
    // Only what clients in a room log counts.
    m->log().observe([&](const matchlog::MatchLog::Line& l) {
        if (l.value("client", 0) > 0) ++kinds[l.value("ev", std::string())];
    });
    const auto start = std::chrono::steady_clock::now();
    const auto wall = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const auto runUntil = [&](auto done, double wallLimit) {
        while (!done() && wall() < wallLimit) {
            if (server) server->step(wall());
            m->step();
            const double ahead = m->time() / BotTunables::serverGameSpeed - wall();
            if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
        }
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return kinds["round_start"] == options.players; }, 30));

    server.reset();
    ASSERT_TRUE(runUntil([&] { return m->losses().size() == static_cast<size_t>(options.players); }, 60))
        << m->losses().size() << " of the bots noticed";
    server = std::make_unique<server::net::NetServer>(serverOptions);
    ASSERT_TRUE(server->start(error)) << error;
    ASSERT_TRUE(runUntil([&] { return kinds["round_start"] == 2 * options.players; }, 120))
        << kinds["room_joined"] << " joins, " << kinds["round_start"] << " round starts, the board says \""
        << m->board().code << "\"";
    for (const auto& loss : m->losses()) EXPECT_EQ(loss.cause, "ClientTimeout") << loss.bot;
    // The room is a new one on the new server (its code may be drawn again), with every bot in it.
    for (auto* s : m->players()) {
        ASSERT_TRUE(s->network().inRoom()) << s->network().nickname() << "\n" << out.str();
        EXPECT_EQ(s->network().room()->name, m->board().code);
        EXPECT_EQ(s->network().players().size(), static_cast<size_t>(options.players));
    }
}

}  // namespace
}  // namespace jelly::bots
