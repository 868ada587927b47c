#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::avatar {

// A background layer that scrolls with the followed object by a factor.
class ParallaxLayer : public engine::Component {
  public:
    void start() override;
    void update() override;

    engine::ObjectId cam = 0;
    float parallaxEffect = 0;
    float startX = 0;
    float startY = 0;
    float width = 0;  // the drawing's width, read at start
};

}  // namespace jelly::avatar
