#pragma once

#include "platform/engine/game_object.h"
#include "tasks/minigames/repair_completion.h"

namespace jelly::tasks {

// The electricity repair's root: counts the bad fuses pulled out; after the third the new fuse goes in and
// the electricity works again for everybody.
class FuseBoxRepair : public RepairCompletion {
  public:
    // One more fuse is out.
    void fuseRemoved();
    // Bound to the close control.
    void close() { closeScreen(); }

    int fusesRemoved = 0;
    engine::ObjectId goodFuse = 0;

  protected:
    core::SabotageKind repairs() const override { return core::SabotageKind::Lights; }
};

}  // namespace jelly::tasks
