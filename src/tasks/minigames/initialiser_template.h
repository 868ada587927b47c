#pragma once

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Scene;
}  // namespace jelly::engine

namespace jelly::tasks {

// The initialiser screen's objects.
struct InitialiserScreen {
    engine::ObjectId root{}, window{}, power{}, display{}, seconds{}, close{};
};

// The initialiser screen: the switch-on control "InitPower", the powering-up display "InitDisplay" (hidden
// until switched on), the seconds left "InitSeconds" and the close control.
class InitialiserTemplate {
  public:
    static InitialiserScreen build(engine::Scene& scene, engine::GameObject* parent);
};

}  // namespace jelly::tasks
