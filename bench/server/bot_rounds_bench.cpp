// Real rounds on loopback: K rooms of ten of the game's own bots (the players of `jelly sim --connect`, each
// a whole game client, at one game second a wall second) against one jelly-server program, whose referees
// draw the roles, end the rounds and tally the votes. Reports the delivery latency of the avatars' states
// (p50, p99), the server's CPU in cores, the part of it its referees' frames took (from its status line),
// and the resident memory the server owns, in all and per room; each count runs with referees and with
// --no-referees (the `referees` counter says which).
//
// The server runs alone on the core that was the least busy before it started; the bots' threads run on the
// others, each thread owning its rooms' clients entirely. Rooms start staggered, so that their role draws do
// not all fall at once, and the measured time begins once every room has begun its first round.
//
// JELLY_BENCH_ROOMS (default "10") picks the room counts, JELLY_BENCH_SECONDS (default 20) the measured
// time, JELLY_BENCH_ROUND_MS and JELLY_BENCH_HOLD_MS the server's round interval and reliable hold, and
// JELLY_BENCH_REFEREES "1", "0" or "both" (the default) the runs with and without referees.

#include "bench/server/bot_rounds_bench.h"

#include <benchmark/benchmark.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/server/bench_settings.h"
#include "bench/server/bot_room.h"
#include "bench/server/core_reservation.h"
#include "bench/server/process_usage.h"
#include "bench/server/server_program.h"

namespace jelly::bench {

namespace {

// Threads that run the bots: at most this many, and never more than the cores left beside the server's.
constexpr int kMostBotThreads = 12;
// Seconds over which the rooms' starts are spread, per room, and at most.
constexpr double kStaggerPerRoom = 0.05;
constexpr double kMostStagger = 30.0;
// Seconds a room may take, after its start, to fill and begin its first round.
constexpr double kSetupSeconds = 150.0;
// Settling time between setup and measuring.
constexpr double kSettleSeconds = 2.0;

// The jelly-server to run: JELLY_BENCH_SERVER_PROGRAM, or the one built beside the bench.
std::string serverProgram() {
    const char* text = std::getenv("JELLY_BENCH_SERVER_PROGRAM");
    return text ? text : JELLY_SERVER_PROGRAM;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double processCpuNow() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One thread of bots: the rooms it owns, set up and run in it alone.
struct BotThread {
    std::vector<std::unique_ptr<BotRoom>> rooms;
    std::atomic<bool> ready{false};
    std::atomic<bool> failed{false};
    std::string error;
};

void runThread(BotThread& bots, std::uint16_t port, std::chrono::steady_clock::time_point start,
               const std::atomic<double>& measureFrom, const std::atomic<double>& measureUntil,
               const std::atomic<bool>& stop) {
    std::vector<pollfd> sockets;
    std::vector<TimedTransport*> owners;
    while (!stop.load()) {
        const double now = secondsSince(start);
        const bool measuring = now >= measureFrom.load() && now < measureUntil.load();
        // Between the clients' frames, what has arrived is taken in at once, so that its time is the
        // network's and the server's.
        sockets.clear();
        owners.clear();
        for (const auto& room : bots.rooms) {
            room->clock().setMeasuring(measuring);
            room->forEachConnection([&](TimedTransport& transport) {
                if (transport.pollHandle() < 0) return;
                sockets.push_back({transport.pollHandle(), POLLIN, 0});
                owners.push_back(&transport);
            });
        }
        if (!sockets.empty() && ::poll(sockets.data(), sockets.size(), 0) > 0) {
            for (std::size_t s = 0; s < sockets.size(); ++s)
                if (sockets[s].revents != 0) owners[s]->pump();
        }
        bool allPlaying = true;
        for (const auto& room : bots.rooms) {
            if (!bots.failed && !room->run(secondsSince(start), port, bots.error)) bots.failed = true;
            allPlaying = allPlaying && room->playing();
        }
        if (allPlaying) bots.ready = true;
        // About a frame at 1 kHz: fine enough not to add latency of its own, coarse enough to leave the CPU.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void BM_BotRounds(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    const bool refereed = state.range(1) != 0;
    const double seconds = measureSeconds(20.0);
    for (auto _ : state) {
        const CoreReservation reservation(1);
        std::vector<std::string> arguments{"--max-clients",     "4095",
                                           "--max-per-address", "4095",
                                           "--round-interval",  std::to_string(roundInterval()),
                                           "--reliable-hold",   std::to_string(reliableHold()),
                                           "--log-level",       "info"};
        if (!refereed) arguments.push_back("--no-referees");
        ServerProgram server(serverProgram(), arguments, reservation.core(0));
        if (!server.ok()) {
            state.SkipWithError(("jelly-server did not start: " + serverProgram()).c_str());
            return;
        }
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        ::sched_getaffinity(0, sizeof allowed, &allowed);
        const int threadCount = std::max(1, std::min({kMostBotThreads, rooms, CPU_COUNT(&allowed)}));
        const auto start = std::chrono::steady_clock::now();
        const double stagger = std::min(kMostStagger, kStaggerPerRoom * rooms);
        std::vector<std::unique_ptr<BotThread>> threads;
        for (int t = 0; t < threadCount; ++t) threads.push_back(std::make_unique<BotThread>());
        for (int r = 0; r < rooms; ++r) {
            threads[static_cast<std::size_t>(r % threadCount)]->rooms.push_back(
                std::make_unique<BotRoom>(r, stagger * r / rooms, start));
        }
        std::atomic<double> measureFrom{1e9};
        std::atomic<double> measureUntil{1e9};
        std::atomic<bool> stop{false};
        std::vector<std::thread> workers;
        for (auto& thread : threads) {
            workers.emplace_back(runThread, std::ref(*thread), server.port(), start, std::cref(measureFrom),
                                 std::cref(measureUntil), std::cref(stop));
        }
        const auto allReady = [&] {
            return std::all_of(threads.begin(), threads.end(), [](const auto& t) { return t->ready.load(); });
        };
        const auto anyFailed = [&] {
            return std::any_of(threads.begin(), threads.end(),
                               [](const auto& t) { return t->failed.load(); });
        };
        const auto waitReading = [&](double until) {
            while (secondsSince(start) < until) {
                server.readOutput();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        };
        while (!allReady() && !anyFailed() && secondsSince(start) < stagger + kSetupSeconds)
            waitReading(secondsSince(start) + 0.1);
        const bool setUp = allReady();
        double cpu = 0.0;
        double benchCpu = 0.0;
        double memory = 0.0;
        const double begin = secondsSince(start) + kSettleSeconds;
        if (setUp) {
            measureFrom = begin;
            measureUntil = begin + seconds;
            waitReading(begin);
            const double cpuBefore = processCpuSeconds(server.pid());
            const double benchBefore = processCpuNow();
            waitReading(begin + seconds);
            cpu = (processCpuSeconds(server.pid()) - cpuBefore) / seconds;
            benchCpu = (processCpuNow() - benchBefore) / seconds;
            memory = processOwnMiB(server.pid());
            // The status line that closes the measured time.
            waitReading(begin + seconds + 1.2);
        }
        stop = true;
        for (auto& w : workers) w.join();
        // Read once the threads are done, as each room is its thread's alone.
        RoomActivity activity;
        std::size_t losses = 0;
        double skipped = 0.0;
        for (const auto& thread : threads) {
            for (const auto& room : thread->rooms) {
                activity += room->activity();
                skipped += room->skippedSeconds();
                if (room->match()) losses += room->match()->losses().size();
            }
        }
        if (!setUp) {
            int playing = 0;
            std::string error;
            for (const auto& thread : threads) {
                for (const auto& room : thread->rooms) playing += room->playing() ? 1 : 0;
                if (error.empty()) error = thread->error;
            }
            const std::string why = "only " + std::to_string(playing) + " of " + std::to_string(rooms) +
                                    " rooms began a round in time (" + std::to_string(losses) +
                                    " connections lost" + (error.empty() ? "" : "; " + error) + ")";
            state.SkipWithError(why.c_str());
            return;
        }
        // The referees' CPU: their seconds between the first status line inside the measured time and the
        // last one, over the wall time between the two.
        const ServerProgram::StatusLine* first = nullptr;
        const ServerProgram::StatusLine* last = nullptr;
        const double end = begin + seconds + 1.2;
        const double startedAt = std::chrono::duration<double>(start.time_since_epoch()).count();
        for (const auto& line : server.statusLines()) {
            const double at = line.readAt - startedAt;
            if (at < begin || at > end) continue;
            if (!first) first = &line;
            last = &line;
        }
        double refereeCpu = 0.0;
        if (first && last && last->readAt > first->readAt)
            refereeCpu = (last->number("referee_cpu_s") - first->number("referee_cpu_s")) /
                         (last->readAt - first->readAt);
        std::vector<float> latencies;
        std::uint64_t delivered = 0;
        for (const auto& thread : threads) {
            for (const auto& room : thread->rooms) {
                delivered += room->clock().delivered();
                latencies.insert(latencies.end(), room->clock().latencies().begin(),
                                 room->clock().latencies().end());
            }
        }
        std::sort(latencies.begin(), latencies.end());
        const auto percentile = [&](double p) {
            if (latencies.empty()) return 0.0;
            return 1000.0 *
                   latencies[static_cast<std::size_t>(p * static_cast<double>(latencies.size() - 1))];
        };
        state.counters["clients"] = rooms * BotRoom::kPlayers;
        state.counters["referees"] = refereed ? 1 : 0;
        state.counters["delivered_per_s"] = static_cast<double>(delivered) / seconds;
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["server_cpu_core"] = cpu;
        state.counters["referee_cpu_core"] = refereeCpu;
        state.counters["server_own_MiB"] = memory;
        state.counters["MiB_per_room"] = memory / rooms;
        state.counters["rounds_started"] = activity.roundsStarted;
        state.counters["rounds_ended"] = activity.roundsEnded;
        state.counters["steps"] = activity.steps;
        state.counters["shots"] = activity.shots;
        state.counters["deaths"] = activity.deaths;
        state.counters["meetings"] = activity.meetings;
        state.counters["votes"] = activity.votes;
        state.counters["lost_connections"] = static_cast<double>(losses);
        state.counters["skipped_game_s"] = skipped;
        state.counters["bots_cpu_core"] = benchCpu;
        state.counters["bot_threads"] = threadCount;
        state.counters["server_core"] = reservation.core(0);
    }
}

// JELLY_BENCH_REFEREES: "1", "0" or "both".
std::vector<int> refereeRuns() {
    const char* text = std::getenv("JELLY_BENCH_REFEREES");
    const std::string chosen = text ? text : "both";
    if (chosen == "1") return {1};
    if (chosen == "0") return {0};
    return {1, 0};
}

}  // namespace

void registerBotRounds() {
    auto* b = benchmark::RegisterBenchmark("BM_BotRoundsOverUdp", BM_BotRounds);
    for (const int rooms : listFrom("JELLY_BENCH_ROOMS", "10")) {
        // One ENet host holds at most 4,095 peers, the referees apart: 409 rooms of ten.
        if (rooms < 1 || rooms > 409) continue;
        for (const int refereed : refereeRuns()) b->Args({rooms, refereed});
    }
    b->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace jelly::bench
