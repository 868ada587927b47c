#pragma once

#include <array>

#include "platform/engine/game_object.h"
#include "tasks/minigames/repair_tunables.h"

namespace jelly::engine {
class Scene;
}  // namespace jelly::engine

namespace jelly::tasks {

// The teleport panel screen's objects.
struct CleanScreen {
    engine::ObjectId root{}, window{}, hint{}, fingerHint{}, close{};
    std::array<engine::ObjectId, RepairTunables::dirtSpots> spots{};
};

// The teleport repair screen: the dirt spots "Mugre1" to "Mugre10" on the lens, the finger hint and the close
// control "TaskClose".
class CleanTemplate {
  public:
    static CleanScreen build(engine::Scene& scene, engine::GameObject* parent);
};

}  // namespace jelly::tasks
