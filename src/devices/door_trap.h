#pragma once

#include "platform/engine/component.h"

namespace jelly::devices {

// A door that a deserter shuts from the full map (tagged "Door"); doors sharing an id shut together.
class Door_Close_Trap : public engine::Component {
  public:
    explicit Door_Close_Trap(int doorId) : DoorID(doorId) {}

    // The presser's door: tells the others, then shuts.
    void CloseDoor();
    // Another client's door: only shuts.
    void CloseDoorCall();

    int DoorID;
    // Not read by any operation: how long the door stays shut is its clip's length.
    int time = 0;
};

}  // namespace jelly::devices
