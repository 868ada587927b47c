/*
 * Copies the sprite of the Image on the same object into mainTex at start; without an Image,
 * mainTex keeps its value.
 */
#include "appearance/color_hsv.h"

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"

namespace jelly::appearance {

void ColorHSV::start() {
    if (auto* image = gameObject().getComponent<engine::Image>()) mainTex = image->sprite;
}

}  // namespace jelly::appearance
