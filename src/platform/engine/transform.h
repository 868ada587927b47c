#pragma once

#include "platform/engine/math.h"

namespace jelly::engine {

// An object's place relative to its parent: position with depth, Euler angles in degrees, scale.
struct Transform {
    Vec3 localPosition{};
    Vec3 localEuler{};
    Vec3 localScale{1, 1, 1};
};

}  // namespace jelly::engine
