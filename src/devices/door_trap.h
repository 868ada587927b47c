#pragma once

#include "platform/engine/component.h"

namespace jelly::devices {

// A door that a deserter shuts from the full map (tagged "Door"); doors sharing an id shut together.
class DoorTrap : public engine::Component {
  public:
    explicit DoorTrap(int id) : doorId(id) {}

    // The presser's door: tells the others, then shuts.
    void closeDoor();
    // Another client's door: only shuts.
    void closeLocally();

    int doorId;
    // Not read by any operation: how long the door stays shut is its clip's length.
    int time = 0;
};

}  // namespace jelly::devices
