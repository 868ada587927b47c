#pragma once

#include "platform/engine/component.h"

namespace jelly::lobby {

class LeaveRoomMenu;
class PlayerListingsMenu;
class RoomsCanvases;

// The current-room screen: the room's player list with its ready, start and leave controls.
class CurrentRoomCanvas : public engine::Component {
  public:
    PlayerListingsMenu* playerListMenu = nullptr;
    LeaveRoomMenu* leaveMenu = nullptr;
    RoomsCanvases* lobbyCanvases = nullptr;

    lobby::LeaveRoomMenu* leaveRoomMenu() const { return leaveMenu; }
    void attachCanvases(RoomsCanvases* canvases);
    void show();
    void hide();
};

}  // namespace jelly::lobby
