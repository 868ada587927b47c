#pragma once

#include <array>

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Scene;
}  // namespace jelly::engine

namespace jelly::tasks {

// The cable mini-game screen's objects.
struct CableScreen {
    engine::ObjectId root{}, window{}, hint{}, close{};
    std::array<engine::ObjectId, 4> cables{};
};

// The cable mini-game screen: four cable buttons "Cable1" to "Cable4" and the close control "TaskClose".
class CableTemplate {
  public:
    static CableScreen build(engine::Scene& scene, engine::GameObject* parent);
};

}  // namespace jelly::tasks
