#pragma once

#include <cstdint>

namespace jelly::kills {

// The kills' match events, fetched by type from core's MatchEventHub.

// A shot fired: written by the shooter's client when it fires, and by every other client on receipt.
struct ShotFired {
    std::int32_t shooter;
};
// A kill as every client takes it: the referee's when it decides it, the others' on its word.
struct PlayerKilled {
    std::int32_t victim;
    std::int32_t shooter;
};

}  // namespace jelly::kills
