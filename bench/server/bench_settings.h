#pragma once

#include <vector>

namespace jelly::bench {

// What the server benchmarks read from their JELLY_BENCH_* variables.

// Seconds measured per count: JELLY_BENCH_SECONDS, or `fallback`.
double measureSeconds(double fallback);
// Seconds a reliable message may wait for its client's next state: the server's default unless
// JELLY_BENCH_HOLD_MS says otherwise.
double reliableHold();
// The server's round interval in seconds: the server's default unless JELLY_BENCH_ROUND_MS says otherwise.
double roundInterval();
// The comma-separated whole numbers in `variable`, or in `fallback` when it is not set.
std::vector<int> listFrom(const char* variable, const char* fallback);

}  // namespace jelly::bench
