#pragma once

#include "platform/engine/component.h"

namespace jelly::lobby {

class LeaveRoomMenu;
class PlayerListingsMenu;
class RoomsCanvases;

// The current-room screen: the room's player list with its ready, start and leave controls.
class CurrentRoomCanvas : public engine::Component {
  public:
    PlayerListingsMenu* _playerListingMenu = nullptr;
    LeaveRoomMenu* _leaveRoomMenu = nullptr;
    RoomsCanvases* _roomsCanvases = nullptr;

    lobby::LeaveRoomMenu* leaveRoomMenu() const { return _leaveRoomMenu; }
    void FirstInitilize(RoomsCanvases* canvases);
    void Show();
    void Hide();
};

}  // namespace jelly::lobby
