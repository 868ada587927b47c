#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace jelly::engine {

// A world sprite: a named look drawn by code, with colour, size and sorting order.
class SpriteRenderer : public Component {
  public:
    explicit SpriteRenderer(std::string spriteName = {}, Color tint = {1, 1, 1, 1}, Vec2 extent = {1, 1})
        : sprite(std::move(spriteName)), color(tint), size(extent) {}
    std::string sprite;
    Color color;
    Vec2 size;
    int sortingOrder = 0;
    bool flipX = false;
    // Drawn only inside the vision cone when set.
    bool behindFieldOfView = false;
};

}  // namespace jelly::engine
