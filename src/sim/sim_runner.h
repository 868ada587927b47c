#pragma once

#include <ostream>

#include "sim/sim_options.h"

namespace jelly::sim {

// Plays whole rounds between bots with no window: one line per round and a summary on out, problems on err.
// Returns 0 when every round ended, 2 for bad options or a broken map, 1 when a round did not end in time,
// 3 when a client lost its connection (unless the options say to connect again and play on).
int runSim(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace jelly::sim
