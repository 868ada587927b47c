#pragma once

#include "platform/engine/component.h"

namespace jelly::lobby {

class RoomsCanvases;

// The current room's leave control: leaves the room, staying connected, and hides the screen.
class LeaveRoomMenu : public engine::Component {
  public:
    RoomsCanvases* _roomsCanvases = nullptr;
    void FirstInitilize(RoomsCanvases* canvases) { _roomsCanvases = canvases; }
    void OnClick_LeaveRoom();
};

}  // namespace jelly::lobby
