#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::devices {

// The travelling deserter's chooser (tagged "TeleportChooser"): its two arrows move the still invisible
// avatar to the next or the previous pad of the group, wrapping round at either end.
class TeleportPadChooser : public engine::Component {
  public:
    void nextPad();
    void previousPad();
    // Moves this client's own avatar to pad padNumber of group groupId; nowhere when there is no such pad.
    void setPosition();

    int groupId = 0;
    int padNumber = 1;
    int padCount = 1;
    // The pads found at the last move.
    std::vector<engine::ObjectId> padsFound;
};

}  // namespace jelly::devices
