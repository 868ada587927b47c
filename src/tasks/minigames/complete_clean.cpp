#include "tasks/minigames/complete_clean.h"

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

void CompleteClean::update() {
    if (!core::GameData::statics(client()).TPFailing && !gameObject().isBeingDestroyed())
        scene().destroy(gameObject());
}

void CompleteClean::newClean() {
    if (auto* hint = dedo ? scene().findById(dedo) : nullptr) scene().destroy(*hint);
    dedo = 0;
    if (++cleanCount <= RepairTunables::dirtToClean - 1) return;
    playOne(gameObject(), swipe);
    invoke("onCompleteFusil", RepairTunables::swipeWait, [this] { onCompleteFusil(); });
}

void CompleteClean::onCompleteFusil() {
    playOne(gameObject(), put);
    invoke("onCompleteFusil2", RepairTunables::putWait, [this] { onCompleteFusil2(); });
}

void CompleteClean::onCompleteFusil2() {
    if (auto& fix = core::GameData::statics(client()).fixTP) fix(client());
    scene().destroy(gameObject());
}

void CompleteClean::Close() {
    scene().destroy(gameObject());
}

}  // namespace jelly::tasks
