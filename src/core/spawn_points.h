#pragma once

#include <array>

#include "core/core_tunables.h"
#include "platform/engine/math.h"

namespace jelly::core {

// The positions of "CSpawn1" ... "CSpawn12" under "Spawner", rewritten each time the match scene awakes.
struct SpawnPoints {
    std::array<engine::Vec3, CoreTunables::spawnPointCount> spawn{};
};

}  // namespace jelly::core
