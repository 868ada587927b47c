#include "tasks/minigames/complete_fusil.h"

#include "core/game_data.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "tasks/minigames/repair_tunables.h"

namespace jelly::tasks {

namespace {
void playOne(engine::GameObject& o, const std::string& clip) {
    if (auto* sound = o.getComponent<engine::SoundSource>()) sound->playOneShot(clip);
}
}  // namespace

void CompleteFusil::update() {
    if (!core::GameData::statics(client()).ElectricityFailing && !gameObject().isBeingDestroyed())
        scene().destroy(gameObject());
}

void CompleteFusil::newFusil() {
    if (++fusilCount <= RepairTunables::fuseCount - 1) return;
    playOne(gameObject(), swipe);
    if (auto* good = goodFusil ? scene().findById(goodFusil) : nullptr) good->setActive(true);
    invoke("onCompleteFusil", RepairTunables::swipeWait, [this] { onCompleteFusil(); });
}

void CompleteFusil::onCompleteFusil() {
    playOne(gameObject(), put);
    invoke("onCompleteFusil2", RepairTunables::putWait, [this] { onCompleteFusil2(); });
}

void CompleteFusil::onCompleteFusil2() {
    if (auto& fix = core::GameData::statics(client()).fixElectricity) fix(client());
    scene().destroy(gameObject());
}

void CompleteFusil::close() {
    scene().destroy(gameObject());
}

}  // namespace jelly::tasks
