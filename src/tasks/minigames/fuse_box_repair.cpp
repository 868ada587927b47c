#include "tasks/minigames/fuse_box_repair.h"

#include "core/game_data.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "tasks/minigames/repair_tunables.h"

namespace jelly::tasks {

void CompleteFusil::newFusil() {
    if (++fusilCount <= RepairTunables::fuseCount - 1) return;
    if (auto* good = goodFusil ? scene().findById(goodFusil) : nullptr) good->setActive(true);
    finish();
}

bool CompleteFusil::failing() const {
    return core::GameData::statics(client()).ElectricityFailing;
}

void CompleteFusil::repair() {
    if (auto& fix = core::GameData::statics(client()).fixElectricity) fix(client());
}

}  // namespace jelly::tasks
