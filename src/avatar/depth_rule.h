#pragma once

#include "avatar/avatar_tunables.h"

namespace jelly::avatar {

// The draw depth of whatever stands at height y on the map: lower on the map gives larger z, drawn in front.
constexpr float depthFor(float y) {
    return y / AvatarTunables::depthDivisor + AvatarTunables::depthOffset;
}

}  // namespace jelly::avatar
