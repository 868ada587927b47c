#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/theme.h"

namespace jelly::render {

// What the local player may see, in world units; both parts are off until the game sets them.
struct Vision {
    // The cone: cone[0] is the apex, the rest the rim in angular order (a fan). Empty: no mask, and
    // sprites flagged behindFieldOfView are drawn like any other.
    std::vector<engine::Vec2> cone;
    // The darkness: everything outside a soft circular opening is covered.
    bool darkness = false;
    engine::Vec2 centre{};
    float radius = 0;
    engine::Color darknessColor = engine::Theme::darkness;
};

}  // namespace jelly::render
