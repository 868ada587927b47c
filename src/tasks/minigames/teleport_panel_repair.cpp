#include "tasks/minigames/teleport_panel_repair.h"

#include "core/game_data.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "tasks/minigames/repair_tunables.h"

namespace jelly::tasks {

void CompleteClean::newClean() {
    if (auto* hint = dedo ? scene().findById(dedo) : nullptr) scene().destroy(*hint);
    dedo = 0;
    if (++cleanCount <= RepairTunables::dirtToClean - 1) return;
    finish();
}

bool CompleteClean::failing() const {
    return core::GameData::statics(client()).TPFailing;
}

void CompleteClean::repair() {
    if (auto& fix = core::GameData::statics(client()).fixTP) fix(client());
}

}  // namespace jelly::tasks
