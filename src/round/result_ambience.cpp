#include "round/result_ambience.h"

#include "platform/engine/game_object.h"
#include "platform/engine/sound_source.h"

namespace jelly::round {

void ResultAmbience::start() {
    auto* source = audioSource ? audioSource : gameObject().getComponent<engine::SoundSource>();
    if (source) source->playOneShot(ambientWinSound);
}

}  // namespace jelly::round
