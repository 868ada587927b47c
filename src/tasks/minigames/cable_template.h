#pragma once

namespace jelly::engine {
class GameObject;
class Scene;
}  // namespace jelly::engine

namespace jelly::tasks {

// The cable mini-game screen: four cable buttons "Cable1" to "Cable4" and the close control "TaskClose".
class CableTemplate {
  public:
    static engine::GameObject& build(engine::Scene& scene, engine::GameObject* parent);
};

}  // namespace jelly::tasks
