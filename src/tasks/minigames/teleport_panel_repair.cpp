#include "tasks/minigames/teleport_panel_repair.h"

#include "platform/engine/scene.h"
#include "tasks/minigames/repair_tunables.h"

namespace jelly::tasks {

void TeleportPanelRepair::spotCleaned() {
    if (auto* hint = fingerHint ? scene().findById(fingerHint) : nullptr) scene().destroy(*hint);
    fingerHint = 0;
    if (++spotsCleaned <= RepairTunables::dirtToClean - 1) return;
    finish();
}

}  // namespace jelly::tasks
