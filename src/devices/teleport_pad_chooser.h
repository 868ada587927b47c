#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::devices {

// The travelling deserter's chooser (tagged "TP_UI"): its two arrows move the still invisible avatar to the
// next or the previous pad of the group, wrapping round at either end.
class DesertorTP_UI : public engine::Component {
  public:
    void nextTP();
    void prevTP();
    // Moves this client's own avatar to pad ACTUALSUB_ID of group TPID; nowhere when there is no such pad.
    void setPosition();

    int TPID = 0;
    int ACTUALSUB_ID = 1;
    int MaxID = 1;
    // The pads found at the last move.
    std::vector<engine::ObjectId> AllTPS;
};

}  // namespace jelly::devices
