#include "tasks/minigames/microbe_game.h"

#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"

namespace jelly::tasks {

void MicrobeGame::start() {
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(open);
}

void MicrobeGame::smashMicrobe() {
    ++smashed;
    if (smashed >= microbesStarted) completeTask();
}

}  // namespace jelly::tasks
