#pragma once

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Scene;
}  // namespace jelly::engine

namespace jelly::tasks {

// The crowbar mini-game screen's objects.
struct CrowbarScreen {
    engine::ObjectId root{}, window{}, hint{}, lid{}, part{}, smoke{}, close{};
};

// The crowbar mini-game screen: the lid, the stuck part "Crowbar" with its smoke, and the close control
// "TaskClose".
class CrowbarTemplate {
  public:
    static CrowbarScreen build(engine::Scene& scene, engine::GameObject* parent);
};

}  // namespace jelly::tasks
