#include "tasks/minigames/repair_completion.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "tasks/minigames/repair_tunables.h"

namespace jelly::tasks {

namespace {
void playOne(engine::GameObject& o, const std::string& clip) {
    if (auto* sound = o.getComponent<engine::SoundSource>()) sound->playOneShot(clip);
}
}  // namespace

void RepairCompletion::update() {
    if (!failing() && !gameObject().isBeingDestroyed()) scene().destroy(gameObject());
}

void RepairCompletion::finish() {
    playOne(gameObject(), swipe);
    invoke("onCompleteFusil", RepairTunables::swipeWait, [this] { onSwipeDone(); });
}

void RepairCompletion::onSwipeDone() {
    playOne(gameObject(), put);
    invoke("onCompleteFusil2", RepairTunables::putWait, [this] { onPutDone(); });
}

void RepairCompletion::onPutDone() {
    repair();
    scene().destroy(gameObject());
}

void RepairCompletion::closeScreen() {
    scene().destroy(gameObject());
}

}  // namespace jelly::tasks
