#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::devices {

// A camera view's cone: the view sits deep behind the world and its cone starts at the view's spot.
class CameraViewCone : public engine::Component {
  public:
    void update() override;

    // The object carrying the view's vision cone; 0 for a view drawn without one.
    engine::ObjectId fov = 0;
};

}  // namespace jelly::devices
