#include "tasks/minigames/stabiliser_button.h"

#include <algorithm>

#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "tasks/minigames/stabiliser_game.h"

namespace jelly::tasks {

void StabiliserButton::startHolding() {
    if (!enabled() || isHolding) return;
    isHolding = true;
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) {
        sound->clip = filling;
        sound->play();
    }
}

void StabiliserButton::update() {
    if (!isHolding) return;
    // Let go, or the pointer slid off the button: the bar stays where it got to.
    const auto state = client().input().button(gameObject().name());
    if (!state.pressed || !state.touched) {
        dropped();
        return;
    }
    const float value = stabiliserGame->barValue(bar_);
    if (value < 1)
        stabiliserGame->setBarValue(
            bar_, std::min(1.0f, value + static_cast<float>(client().clock().deltaTime()) * fillRate));
}

void StabiliserButton::dropped() {
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->stop();
    isHolding = false;
    if (auto* image = gameObject().getComponent<engine::Image>()) image->color.a = StabiliserGame::usedAlpha;
    setEnabled(false);
    stabiliserGame->checkBars();
}

}  // namespace jelly::tasks
