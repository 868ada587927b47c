#include "kills/death_effects.h"

#include "kills/kill_tunables.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::kills {

void AnimKill::awake() {
    onMessage("poofSpawns", [this] { poofSpawns(); });
    onMessage("pawSpawn", [this] { pawSpawn(); });
}

void AnimKill::poofSpawns() {
    client().log().info("poofspawn");
    const auto p = gameObject().position();
    scene().instantiate(prefabPoof, {p.x, p.y, KillTunables::poofZ});
}

void AnimKill::pawSpawn() {
    const auto p = gameObject().position();
    scene().instantiate(prefabPaw, {p.x, p.y + KillTunables::pawYOffset, KillTunables::pawZ});
}

}  // namespace jelly::kills
