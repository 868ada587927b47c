#include "round/versus_events.h"

#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "round/start_sequence.h"

namespace jelly::round {

void VersusEvents::awake() {
    onMessage("OnVersusComplete", [this] { onVersusComplete(); });
    onMessage("swipe_1_Sound", [this] { playFirstSwipe(); });
    onMessage("swipe_2_Sound", [this] { playSecondSwipe(); });
}

void VersusEvents::onVersusComplete() {
    if (startSequence) startSequence->completedStart();
}

void VersusEvents::playFirstSwipe() {
    playOnce(firstSwipeSound);
}
void VersusEvents::playSecondSwipe() {
    playOnce(secondSwipeSound);
}

void VersusEvents::playOnce(const std::string& clip) {
    if (auto* o = audioSource ? scene().findById(audioSource) : nullptr)
        if (auto* sound = o->getComponent<engine::SoundSource>()) sound->playOneShot(clip);
}

}  // namespace jelly::round
