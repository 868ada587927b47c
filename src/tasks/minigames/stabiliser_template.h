#pragma once

#include <array>

#include "platform/engine/game_object.h"
#include "tasks/minigames/stabiliser_game.h"

namespace jelly::engine {
class Scene;
}  // namespace jelly::engine

namespace jelly::tasks {

// The stabiliser mini-game screen's objects.
struct StabiliserScreen {
    static constexpr size_t bars = StabiliserGame::barCount;
    engine::ObjectId root{}, window{}, hint{}, close{};
    std::array<engine::ObjectId, bars> targets{}, fills{}, marks{}, buttons{};
};

// The stabiliser mini-game screen: three rows of a target bar with its mark, the fill over it and a hold
// button, and the close control "TaskClose".
class StabiliserTemplate {
  public:
    static StabiliserScreen build(engine::Scene& scene, engine::GameObject* parent);
};

}  // namespace jelly::tasks
