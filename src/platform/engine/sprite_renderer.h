#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace jelly::engine {

// A world sprite: a named look drawn by code, with colour, size and sorting order.
class SpriteRenderer : public Component {
  public:
    explicit SpriteRenderer(std::string sprite = {}, Color color = {1, 1, 1, 1}, Vec2 size = {1, 1})
        : sprite(std::move(sprite)), color(color), size(size) {}
    std::string sprite;
    Color color;
    Vec2 size;
    int sortingOrder = 0;
    bool flipX = false;
    // Drawn only inside the vision cone when set.
    bool behindFieldOfView = false;
};

}  // namespace jelly::engine
