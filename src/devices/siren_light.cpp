/*
 * Drives the alpha of the object's image from the position of its running clip.
 */
#include "devices/siren_light.h"

#include <cmath>
#include <numbers>

#include "platform/engine/clip_player.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"

namespace jelly::devices {

void SirenLight::update() {
    auto* image = gameObject().getComponent<engine::Image>();
    auto* clips = gameObject().getComponent<engine::ClipPlayer>();
    if (!image || !clips || !image->enabled() || !clips->isPlaying()) return;
    const double phase = clips->normalizedTime() * 2 * std::numbers::pi;
    // The factor runs from 0.2 to 1, so a `peak` of 0.3 gives alphas between 0.06 and 0.3.
    image->color.a = peak * static_cast<float>(0.6 + 0.4 * std::sin(phase));
}

}  // namespace jelly::devices
