#include "tasks/minigames/fuse_box_repair.h"

#include "core/game_data.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "tasks/minigames/repair_tunables.h"

namespace jelly::tasks {

void FuseBoxRepair::fuseRemoved() {
    if (++fusesRemoved <= RepairTunables::fuseCount - 1) return;
    if (auto* good = goodFuse ? scene().findById(goodFuse) : nullptr) good->setActive(true);
    finish();
}

bool FuseBoxRepair::failing() const {
    return core::GameData::statics(client()).electricityFailing;
}

void FuseBoxRepair::repair() {
    if (auto& fix = core::GameData::statics(client()).fixElectricity) fix(client());
}

}  // namespace jelly::tasks
