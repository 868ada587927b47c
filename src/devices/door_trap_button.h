#pragma once

#include "platform/engine/component.h"

namespace jelly::devices {

// A door-trap button on the full map: shuts every door of its id, then rests for the client's door cooldown,
// dimmed.
class DoorTrapButton : public engine::Component {
  public:
    explicit DoorTrapButton(int id) : doorId(id) {}

    void update() override;
    // Bound to the button's press; ignored while the cooldown runs.
    void closeDoor();

    int doorId;
};

}  // namespace jelly::devices
