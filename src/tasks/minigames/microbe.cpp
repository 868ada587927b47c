#include "tasks/minigames/microbe.h"

#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "tasks/minigames/microbe_game.h"

namespace jelly::tasks {

void Microbe::start() {
    microbeGame->addMicrobe();
    auto& random = client().random();
    const auto& pictures = microbeGame->microbePictures;
    if (auto* image = gameObject().getComponent<engine::Image>(); image && !pictures.empty())
        image->sprite = pictures[static_cast<size_t>(random.range(0, static_cast<int>(pictures.size())))];
    rotation = random.range(-maxRotation, maxRotation);
}

void Microbe::update() {
    gameObject().setRotationZ(gameObject().rotationZ() + rotation);
}

void Microbe::splashAway() {
    // A tapped microbe takes no second tap while it fades: one tap, one microbe.
    if (auto* button = gameObject().getComponent<engine::Button>()) {
        if (!button->interactable) return;
        button->interactable = false;
    }
    auto* rt = gameObject().getComponent<engine::RectTransform>();
    auto* under = parent ? scene().findById(parent) : nullptr;
    if (rt && under && splashEffects.size() > 1) {
        // The last splash is never drawn.
        const auto& effect = splashEffects[static_cast<size_t>(
            client().random().range(0, static_cast<int>(splashEffects.size()) - 1))];
        const engine::ScreenBuilder ui(scene());
        auto& splash = ui.image(under, "Splash", engine::at(rt->anchoredPosition, rt->sizeDelta), effect,
                                engine::Color{1, 1, 1, 1});
        splash.setRotationZ(gameObject().rotationZ());
        splash.getComponent<engine::Image>()->raycastTarget = false;
    }
    if (auto* image = gameObject().getComponent<engine::Image>()) image->color.a = 0;
    if (auto* root = microbeGame->gameObject().getComponent<engine::SoundSource>()) root->playOneShot(smash);
    microbeGame->smashMicrobe();
    scene().destroy(gameObject(), removeDelay);
}

}  // namespace jelly::tasks
