#include "tasks/minigames/microbe_game.h"

#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"

namespace jelly::tasks {

void SmashInsectMaster::start() {
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(open);
}

void SmashInsectMaster::SmashInsect() {
    ++smashed;
    if (smashed >= maxInsect) CompleteTask();
}

}  // namespace jelly::tasks
