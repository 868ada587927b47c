#include <benchmark/benchmark.h>

#include "sim/sim_match.h"

namespace jelly::sim {
namespace {

constexpr int kPlayers = 10;
constexpr std::uint64_t kSeed = 7;
// Game seconds a room may take from the logo into a running round before the benchmark gives up.
constexpr double kStartLimit = 120;

// A 10-bot room in one process with a round running: the lobby and the start happen untimed, then the
// argument's game seconds of play (walking, mini-games, shots; a round that ends rolls into the next) are
// timed. The counter is game seconds simulated per wall-clock second.
void BM_TenBotMatch(benchmark::State& state) {
    const double seconds = static_cast<double>(state.range(0));
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SimOptions options;
        options.players = kPlayers;
        options.seed = kSeed;
        options.rounds = 1000;
        std::string error;
        auto match = SimMatch::create(options, nullptr, error);
        if (!match) {
            state.SkipWithError(error.c_str());
            return;
        }
        while (!match->roundRunning() && match->time() < kStartLimit) match->step();
        if (!match->roundRunning()) {
            state.SkipWithError("no round started");
            return;
        }
        const double from = match->time();
        state.ResumeTiming();
        while (match->time() - from < seconds) match->step();
        simulated += match->time() - from;
        state.PauseTiming();
        match.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenBotMatch)->Arg(60)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
}  // namespace jelly::sim
