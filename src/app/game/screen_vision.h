#pragma once

#include "app/render/vision.h"

namespace jelly::engine {
class Scene;
}

namespace jelly::game {

// What the local player may see this frame, read off the match scene: the vision cone around the local avatar
// and the darkness with its circle. Outside a match (or with no local avatar) nothing is hidden.
render::Vision screenVision(const engine::Scene& scene);

}  // namespace jelly::game
