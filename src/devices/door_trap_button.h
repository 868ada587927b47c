#pragma once

#include "platform/engine/component.h"

namespace jelly::devices {

// A door-trap button on the full map: shuts every door of its id, then rests for the client's door cooldown,
// dimmed.
class Door_Close_Trap_Button : public engine::Component {
  public:
    explicit Door_Close_Trap_Button(int doorId) : DoorID(doorId) {}

    void update() override;
    // Bound to the button's press; ignored while the cooldown runs.
    void CloseDoor();

    int DoorID;
};

}  // namespace jelly::devices
