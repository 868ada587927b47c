#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace jelly::avatar {

// The vision cone as a triangle fan in world coordinates: vertex 0 the apex, triangles as index triples.
struct ConeMesh {
    std::vector<engine::Vec3> vertices;
    std::vector<int> triangles;
};

}  // namespace jelly::avatar
