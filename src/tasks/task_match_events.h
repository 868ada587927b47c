#pragma once

#include <cstdint>

#include "core/sabotage_kind.h"

namespace jelly::tasks {

// The tasks' match events, fetched by type from core's MatchEventHub.

// One shared step completed, counted on this client: who made it and the bar's count after it; the task
// id of the step where this client made it (0 for another player's).
struct StepCompleted {
    std::int32_t by;
    int completed;
    int total;
    // The task id of the step, on the client whose step it was; 0 on the others.
    int task = 0;
};
// This client drew its tasks: their step total.
struct TasksDrawn {
    std::int32_t actor;
    int steps;
};
// A repair mini-game was finished on this client: that sabotage ends here and the others are told.
struct RepairDone {
    core::SabotageKind kind;
};
// A player's camera screen opened or closed, as the "WatchingCam" call told this client.
struct WatchingChanged {
    std::int32_t actor;
    bool on;
};

}  // namespace jelly::tasks
