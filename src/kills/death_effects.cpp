#include "kills/death_effects.h"

#include "kills/kill_tunables.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::kills {

void DeathEffects::awake() {
    onMessage("poofSpawns", [this] { spawnSmoke(); });
    onMessage("pawSpawn", [this] { spawnPawPrint(); });
}

void DeathEffects::spawnSmoke() {
    client().log().info("poofspawn");
    const auto p = gameObject().position();
    scene().instantiate(smokeTemplate, {p.x, p.y, KillTunables::poofZ});
}

void DeathEffects::spawnPawPrint() {
    const auto p = gameObject().position();
    scene().instantiate(pawPrintTemplate, {p.x, p.y + KillTunables::pawYOffset, KillTunables::pawZ});
}

}  // namespace jelly::kills
