#pragma once

#include "platform/engine/component.h"

namespace jelly::lobby {

class RoomsCanvases;

// The current room's leave control: leaves the room, staying connected, and hides the screen.
class LeaveRoomMenu : public engine::Component {
  public:
    RoomsCanvases* lobbyCanvases = nullptr;
    void attachCanvases(RoomsCanvases* canvases) { lobbyCanvases = canvases; }
    void onLeaveRoomPressed();
};

}  // namespace jelly::lobby
