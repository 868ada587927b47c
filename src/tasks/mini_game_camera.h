#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::tasks {

// Puts a mini-game's canvas on the game camera when the mini-game opens.
class MiniGameCamera : public engine::Component {
  public:
    void start() override;

    engine::ObjectId canvas = 0;
    // The camera object the canvas renders with, found when the component starts.
    engine::ObjectId renderCamera = 0;
};

}  // namespace jelly::tasks
