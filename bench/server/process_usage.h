#pragma once

#include <sys/types.h>

namespace jelly::bench {

// User plus system CPU seconds process `pid` has used so far.
double processCpuSeconds(pid_t pid);
// Resident memory of process `pid` that is its own (not shared with the process it was forked from), in MiB.
double processOwnMiB(pid_t pid);

}  // namespace jelly::bench
