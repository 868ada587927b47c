#pragma once

#include "platform/engine/math.h"

namespace jelly::engine {
class GameObject;
}

namespace jelly::render {

// The colour a sprite is drawn in: its own colour, or, inside a group tinted by a colour matrix (an avatar's
// body), the base look's blue turned by the matrix's hue rotation, saturation and lightness.
class GroupTint {
  public:
    // The tinted colour for a sprite of this colour on this object.
    static engine::Color colourFor(const engine::GameObject& object, engine::Color own);
    // The colour a screen image is drawn in: its own, or, with a player's colour material on it (a chat
    // swatch, a notice's face), the same colour as that player's jelly.
    static engine::Color imageColour(const engine::GameObject& object, engine::Color own);
    // Hue rotation in degrees, saturation factor and lightness shift applied to the base blue.
    static engine::Color fromMatrix(float hueRotation, float saturation, float lightness);
};

}  // namespace jelly::render
