#pragma once

#include "platform/engine/game_object.h"
#include "tasks/minigames/repair_completion.h"

namespace jelly::tasks {

// The teleport repair's root: counts the dirt spots wiped away; after the tenth the teleport system works
// again for everybody.
class TeleportPanelRepair : public RepairCompletion {
  public:
    // One more spot is gone.
    void spotCleaned();
    // Bound to the close control.
    void close() { closeScreen(); }

    int spotsCleaned = 0;
    // The pointing finger shown until the first spot goes.
    engine::ObjectId fingerHint = 0;

  protected:
    core::SabotageKind repairs() const override { return core::SabotageKind::TeleportSystem; }
};

}  // namespace jelly::tasks
