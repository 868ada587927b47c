#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace jelly::engine {

// A picture on a screen object: a sprite name drawn by code, tinted by a colour with alpha.
class Image : public Component {
  public:
    explicit Image(std::string spriteName = {}, Color tint = {1, 1, 1, 1})
        : sprite(std::move(spriteName)), color(tint) {}
    std::string sprite;
    Color color;
    // Horizontal fill 0..1, for bars.
    float fillAmount = 1;
    // Whether pointer presses stop here instead of reaching what lies below.
    bool raycastTarget = true;
};

}  // namespace jelly::engine
