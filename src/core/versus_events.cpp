#include "core/versus_events.h"

#include "core/start_sequence.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"

namespace jelly::core {

void VersusEvents::awake() {
    onMessage("OnVersusComplete", [this] { OnVersusComplete(); });
    onMessage("swipe_1_Sound", [this] { swipe_1_Sound(); });
    onMessage("swipe_2_Sound", [this] { swipe_2_Sound(); });
}

void VersusEvents::OnVersusComplete() {
    if (starting) starting->completedStart();
}

void VersusEvents::swipe_1_Sound() {
    playOnce(swipe_1);
}
void VersusEvents::swipe_2_Sound() {
    playOnce(swipe_2);
}

void VersusEvents::playOnce(const std::string& clip) {
    if (auto* o = audioSource ? scene().findById(audioSource) : nullptr)
        if (auto* sound = o->getComponent<engine::SoundSource>()) sound->playOneShot(clip);
}

}  // namespace jelly::core
