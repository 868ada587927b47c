#pragma once

#include <cstdint>

namespace jelly::kills {

// The kills' match events, fetched by type from core's MatchEventHub.

// A shot fired: written by the shooter's client when it fires, and by every other client on receipt.
struct ShotFired {
    std::int32_t shooter;
};
// A kill as a client takes it from the victim's client (every client but the victim's own).
struct PlayerKilled {
    std::int32_t victim;
    std::int32_t shooter;
};

}  // namespace jelly::kills
