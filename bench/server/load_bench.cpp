// Load on loopback: K rooms of ten clients over UDP (or TCP), each client sending its state at the fixed rate
// plus an event a second and a call every two seconds, against one server process. Reports delivered messages
// per second, p50 and p99 delivery latency, and the server's CPU (fraction of one core) and the resident
// memory it owns.
//
// The server runs alone on the core that was the least busy before it started; the load threads run on the
// others.
//
// The default run is short; JELLY_BENCH_ROOMS="10,100,400" picks the room counts, JELLY_BENCH_SECONDS the
// measured time per count, JELLY_BENCH_ROUND_MS the server's round interval and JELLY_BENCH_HOLD_MS how long
// a reliable message may wait for its client's next state. JELLY_BENCH_NODES="1,4" runs
// each count on clusters of that many nodes (over a local redis-server), each node on a core of its own and
// the rooms spread over the nodes. JELLY_BENCH_SPIN=1 makes the load threads poll without sleeping, as
// clients on other machines would never make the server pay for waking their sockets.
// JELLY_BENCH_TRANSPORT=tcp connects the load clients over the TCP fallback instead of ENet, and `both` runs
// each count over each.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "bench/server/bench_settings.h"
#include "bench/server/bot_rounds_bench.h"
#include "bench/server/core_reservation.h"
#include "bench/server/forked_server.h"
#include "bench/server/load_bot.h"
#include "platform/realtime/net/net_connector.h"
#include "server/cluster/local_redis.h"

namespace {

using jelly::bench::CoreReservation;
using jelly::bench::ForkedServer;
using jelly::bench::listFrom;
using jelly::bench::LoadBot;
using jelly::bench::measureSeconds;
using jelly::bench::reliableHold;
using jelly::bench::roundInterval;

// Threads that run the clients: the load generator must not be what limits the figures.
constexpr int kMaxLoadThreads = 12;
// Time allowed for every client to connect, join and create its avatar.
constexpr double kSetupSeconds = 45.0;
// Settling time between setup and measuring.
constexpr double kSettleSeconds = 1.0;

bool spinning() {
    const char* text = std::getenv("JELLY_BENCH_SPIN");
    return text != nullptr && std::string(text) == "1";
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One load thread: its own connector and bots, run frame after frame until told to stop.
struct LoadThread {
    // One connector per node.
    std::vector<std::unique_ptr<jelly::realtime::net::NetConnector>> connectors;
    std::vector<std::unique_ptr<LoadBot>> bots;
    std::atomic<bool> ready{false};
    std::atomic<bool> failed{false};
};

void runThread(LoadThread& load, std::chrono::steady_clock::time_point start,
               const std::atomic<double>& measureFrom, const std::atomic<double>& measureUntil,
               const std::atomic<bool>& stop, bool spin) {
    // Between sleeps a frame services only the bots that something reached or that have work of their own:
    // servicing every idle connection every frame would make the load cost more than the server it measures.
    // A poll that does not wait leaves nothing registered on the sockets, so the server's sends cost what
    // they cost to any client that is not waiting. Busy-polling bots are all serviced every frame, as they
    // would be: polling every socket without end contends with the server for their queues' locks.
    std::vector<pollfd> sockets(load.bots.size());
    while (!stop.load()) {
        const double now = secondsSince(start);
        const bool measuring = now >= measureFrom.load() && now < measureUntil.load();
        for (std::size_t b = 0; b < load.bots.size(); ++b)
            sockets[b] = {spin ? -1 : load.bots[b]->pollHandle(), POLLIN, 0};
        if (!spin && ::poll(sockets.data(), sockets.size(), 0) < 0) {
            for (auto& socket : sockets) socket.revents = POLLIN;
        }
        bool allReady = true;
        for (std::size_t b = 0; b < load.bots.size(); ++b) {
            LoadBot& bot = *load.bots[b];
            // A bot with nothing polled is serviced every frame.
            if (sockets[b].fd < 0 || sockets[b].revents != 0 || bot.due(now)) bot.frame(now, measuring);
            allReady = allReady && bot.ready();
            if (bot.failed()) load.failed = true;
        }
        if (allReady) load.ready = true;
        // About a frame at 1 kHz: fine enough not to add latency of its own, coarse enough to leave the CPU.
        if (!spin) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void BM_RoomsOfTen(benchmark::State& state, jelly::realtime::Protocol protocol) {
    const int rooms = static_cast<int>(state.range(0));
    const int nodes = static_cast<int>(state.range(1));
    const double seconds = measureSeconds(3.0);
    const bool spin = spinning();
    for (auto _ : state) {
        jelly::server::net::NetServerOptions options;
        options.bind = "127.0.0.1";
        options.port = 0;
        options.limits.maxClients = 4095;
        // Every load client comes from 127.0.0.1, standing for many machines.
        options.limits.maxPerAddress = 4095;
        options.roundInterval = roundInterval();
        options.reliableHold = reliableHold();
        // A cluster's directory, for more than one node.
        jelly::server::cluster::LocalRedis redis;
        if (nodes > 1 && (!jelly::server::cluster::LocalRedis::installed() || !redis.start())) {
            state.SkipWithError("no redis-server for the cluster's directory");
            return;
        }
        const CoreReservation reservation(nodes);
        // Each child holds the stop pipes of the nodes forked before it, so the nodes stop last one first.
        struct Servers : std::vector<std::unique_ptr<ForkedServer>> {
            ~Servers() {
                while (!empty()) pop_back();
            }
        } servers;
        for (int n = 0; n < nodes; ++n) {
            servers.push_back(std::make_unique<ForkedServer>(options, reservation.core(n),
                                                             nodes > 1 ? redis.port() : std::uint16_t{0}));
            if (!servers.back()->ok()) {
                state.SkipWithError("a server did not start");
                return;
            }
        }
        const int threads = std::min(kMaxLoadThreads, rooms);
        std::vector<std::unique_ptr<LoadThread>> loads;
        for (int t = 0; t < threads; ++t) {
            loads.push_back(std::make_unique<LoadThread>());
            for (const auto& server : servers) {
                loads.back()->connectors.push_back(
                    std::make_unique<jelly::realtime::net::NetConnector>("127.0.0.1", server->port()));
            }
        }
        // Room r lives on node r mod N, and its clients connect there.
        for (int r = 0; r < rooms; ++r) {
            LoadThread& load = *loads[static_cast<std::size_t>(r % threads)];
            auto& connector = *load.connectors[static_cast<std::size_t>(r % nodes)];
            for (int seat = 0; seat < LoadBot::kSeats; ++seat) {
                load.bots.push_back(std::make_unique<LoadBot>(
                    connector, r, seat, static_cast<std::uint32_t>(r * 100 + seat + 1), protocol));
            }
        }
        const auto start = std::chrono::steady_clock::now();
        std::atomic<double> measureFrom{1e9};
        std::atomic<double> measureUntil{1e9};
        std::atomic<bool> stop{false};
        std::vector<std::thread> workers;
        for (auto& load : loads) {
            workers.emplace_back(runThread, std::ref(*load), start, std::cref(measureFrom),
                                 std::cref(measureUntil), std::cref(stop), spin);
        }
        const auto allReady = [&] {
            return std::all_of(loads.begin(), loads.end(), [](const auto& l) { return l->ready.load(); });
        };
        while (!allReady() && secondsSince(start) < kSetupSeconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const bool setUp = allReady();
        // CPU in cores over all nodes, and the busiest node's.
        double cpu = 0.0;
        double busiest = 0.0;
        double begin = 0.0;
        if (setUp) {
            begin = secondsSince(start) + kSettleSeconds;
            measureFrom = begin;
            measureUntil = begin + seconds;
            std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
            std::vector<double> cpuBefore;
            for (const auto& server : servers) cpuBefore.push_back(server->cpuSeconds());
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            for (std::size_t n = 0; n < servers.size(); ++n) {
                const double used = (servers[n]->cpuSeconds() - cpuBefore[n]) / seconds;
                cpu += used;
                busiest = std::max(busiest, used);
            }
        }
        double memory = 0.0;
        for (const auto& server : servers) memory += server->residentMiB();
        stop = true;
        for (auto& w : workers) w.join();
        if (!setUp) {
            int inRoom = 0;
            int lost = 0;
            std::map<std::string, int> causes;
            for (const auto& load : loads) {
                for (const auto& bot : load->bots) {
                    inRoom += bot->ready() ? 1 : 0;
                    lost += bot->failed() ? 1 : 0;
                    if (bot->failed())
                        ++causes[std::string(jelly::realtime::disconnectCauseName(bot->cause()))];
                }
            }
            std::string causeList;
            for (const auto& [name, count] : causes) causeList += " " + name + " " + std::to_string(count);
            const std::string why = "only " + std::to_string(inRoom) +
                                    " clients got into their rooms in time (" + std::to_string(lost) +
                                    " lost their connection:" + causeList + ")";
            state.SkipWithError(why.c_str());
            return;
        }
        std::vector<float> latencies;
        std::uint64_t delivered = 0;
        bool failed = false;
        for (const auto& load : loads) {
            failed = failed || load->failed.load();
            for (const auto& bot : load->bots) {
                delivered += bot->delivered();
                latencies.insert(latencies.end(), bot->latencies().begin(), bot->latencies().end());
            }
        }
        std::sort(latencies.begin(), latencies.end());
        const auto percentile = [&](double p) {
            if (latencies.empty()) return 0.0;
            return 1000.0 *
                   latencies[static_cast<std::size_t>(p * static_cast<double>(latencies.size() - 1))];
        };
        state.counters["clients"] = rooms * LoadBot::kSeats;
        state.counters["nodes"] = nodes;
        state.counters["tcp"] = protocol == jelly::realtime::Protocol::Tcp ? 1 : 0;
        state.counters["spin"] = spin ? 1 : 0;
        state.counters["busiest_node_cpu"] = busiest;
        state.counters["delivered_per_s"] = static_cast<double>(delivered) / seconds;
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["server_cpu_core"] = cpu;
        state.counters["server_own_MiB"] = memory;
        state.counters["lost_clients"] = failed ? 1 : 0;
        state.counters["server_core"] = reservation.core(0);
    }
}

// The (rooms, nodes) pairs to run over each transport.
std::vector<std::pair<int, int>> roomCounts() {
    std::vector<std::pair<int, int>> counts;
    for (const int nodes : listFrom("JELLY_BENCH_NODES", "1")) {
        if (nodes < 1 || nodes > 16) continue;
        for (const int rooms : listFrom("JELLY_BENCH_ROOMS", "10,50,100")) {
            // One ENet host holds at most 4,095 peers: 409 rooms of ten per node; the TCP fallback is held to
            // the same clients, the server's own limit.
            if (rooms > 0 && rooms <= 409 * nodes) counts.emplace_back(rooms, nodes);
        }
    }
    return counts;
}

// The transports JELLY_BENCH_TRANSPORT asks for: udp (the default), tcp, or both.
std::vector<jelly::realtime::Protocol> transports() {
    const char* text = std::getenv("JELLY_BENCH_TRANSPORT");
    const std::string chosen = text ? text : "udp";
    std::vector<jelly::realtime::Protocol> out;
    if (chosen == "udp" || chosen == "both") out.push_back(jelly::realtime::Protocol::Udp);
    if (chosen == "tcp" || chosen == "both") out.push_back(jelly::realtime::Protocol::Tcp);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const auto counts = roomCounts();
    for (const auto protocol : counts.empty() ? std::vector<jelly::realtime::Protocol>{} : transports()) {
        const char* name =
            protocol == jelly::realtime::Protocol::Tcp ? "BM_RoomsOfTenOverTcp" : "BM_RoomsOfTenOverUdp";
        auto* b = benchmark::RegisterBenchmark(name, BM_RoomsOfTen, protocol);
        for (const auto& [rooms, nodes] : counts) b->Args({rooms, nodes});
        b->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    jelly::bench::registerBotRounds();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
