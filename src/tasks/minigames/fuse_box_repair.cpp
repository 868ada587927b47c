#include "tasks/minigames/fuse_box_repair.h"

#include "platform/engine/scene.h"
#include "tasks/minigames/repair_tunables.h"

namespace jelly::tasks {

void FuseBoxRepair::fuseRemoved() {
    if (++fusesRemoved <= RepairTunables::fuseCount - 1) return;
    if (auto* good = goodFuse ? scene().findById(goodFuse) : nullptr) good->setActive(true);
    finish();
}

}  // namespace jelly::tasks
