#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::devices {

// A door's animation hooks: its clips shut the door (drawing shown, blocking box on) and open it again.
class DoorEvents : public engine::Component {
  public:
    void awake() override;

    // Hides the door's drawing and lets everything through again.
    void doorOpen();
    // Shows the door's drawing and blocks movement and sight with its box.
    void doorShut();

    // The door's drawing and the object holding its blocking box.
    engine::ObjectId doorObject = 0;
    engine::ObjectId collider = 0;

  private:
    void set(bool shut);
};

}  // namespace jelly::devices
