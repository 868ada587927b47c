#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace jelly::core {

// Where an avatar arrives at once rather than walking, besides the spawn points (round start, meetings): the
// teleport pads of the match scene, written each time the scene is built.
struct LandingSpots {
    std::vector<engine::Vec2> spots;
};

}  // namespace jelly::core
