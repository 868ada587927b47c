#include <benchmark/benchmark.h>

#include "bots/sim_match.h"

namespace jelly::bots {
namespace {

// A 10-bot room in one process, from the logo through the lobby into the match, for as many game seconds
// as the argument; the counter is game seconds simulated per wall-clock second.
void BM_TenBotMatch(benchmark::State& state) {
    const double seconds = static_cast<double>(state.range(0));
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SimOptions options;
        options.players = 10;
        options.seed = 7;
        std::string error;
        auto match = SimMatch::create(options, nullptr, error);
        if (!match) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.ResumeTiming();
        while (match->time() < seconds) match->step();
        simulated += match->time();
        state.PauseTiming();
        match.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenBotMatch)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace jelly::bots
