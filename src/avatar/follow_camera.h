#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::avatar {

// The camera rig of "cam": keeps the camera over its target after everything has moved in the frame.
class FollowCamera : public engine::Component {
  public:
    void lateUpdate() override;
    // Follows the object from now on (0: stays where it is).
    void follow(engine::ObjectId target) { target_ = target; }
    engine::ObjectId target() const { return target_; }

  private:
    engine::ObjectId target_ = 0;
};

}  // namespace jelly::avatar
