#pragma once

#include <array>

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Scene;
}  // namespace jelly::engine

namespace jelly::tasks {

// The microbe mini-game screen's objects.
struct MicrobeScreen {
    static constexpr int microbeCount = 6;
    engine::ObjectId root{}, window{}, hint{}, dish{}, splashes{}, close{};
    std::array<engine::ObjectId, microbeCount> microbes{};
};

// The microbe mini-game screen: a dish of six microbes (named from TaskNames::microbePrefix) and the close
// control "TaskClose".
class MicrobeTemplate {
  public:
    static MicrobeScreen build(engine::Scene& scene, engine::GameObject* parent);
};

}  // namespace jelly::tasks
