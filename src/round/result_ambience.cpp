#include "round/result_ambience.h"

#include "platform/engine/game_object.h"
#include "platform/engine/sound_source.h"

namespace jelly::core {

void ResultAmbience::start() {
    auto* source = audioSource ? audioSource : gameObject().getComponent<engine::SoundSource>();
    if (source) source->playOneShot(ambientWinSound);
}

}  // namespace jelly::core
