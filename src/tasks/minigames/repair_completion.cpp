#include "tasks/minigames/repair_completion.h"

#include "core/game_data.h"
#include "core/match_event_hub.h"
#include "core/sabotage.h"
#include "platform/engine/client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "tasks/minigames/repair_tunables.h"
#include "tasks/task_match_events.h"

namespace jelly::tasks {

namespace {
void playOne(engine::GameObject& o, const std::string& clip) {
    if (auto* sound = o.getComponent<engine::SoundSource>()) sound->playOneShot(clip);
}
}  // namespace

void RepairCompletion::update() {
    // The second test keeps a screen that is already going from being destroyed again.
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

bool RepairCompletion::failing() const {
    return core::Sabotage::of(repairs()).on(core::GameData::statics(client()));
}

void RepairCompletion::onPutDone() {
    // The sabotage code ends it and tells the others; the mini-game only says it is done.
    core::MatchEventHub::of<tasks::RepairDone>(client()).emit({repairs()});
    scene().destroy(gameObject());
}

void RepairCompletion::closeScreen() {
    scene().destroy(gameObject());
}

}  // namespace jelly::tasks
