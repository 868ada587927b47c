#pragma once

#include <array>

#include "platform/engine/game_object.h"
#include "tasks/minigames/repair_tunables.h"

namespace jelly::engine {
class Scene;
}  // namespace jelly::engine

namespace jelly::tasks {

// The fuse box screen's objects.
struct FuseBoxScreen {
    engine::ObjectId root{}, window{}, hint{}, good{}, close{};
    std::array<engine::ObjectId, RepairTunables::fuseCount> fuses{};
};

// The electricity repair screen: the bad fuses "Fusil1" to "Fusil3", the new fuse and the close control
// "TaskClose".
class FuseBoxTemplate {
  public:
    static FuseBoxScreen build(engine::Scene& scene, engine::GameObject* parent);
};

}  // namespace jelly::tasks
