#pragma once

#include "lobby/entry/lobby_network.h"
#include "platform/engine/component.h"
#include "platform/realtime/realtime_listener.h"

namespace jelly::lobby {

class RoomListingsMenu;
class RoomsCanvases;

// The create-or-join screen: the create and join controls and the room list; joining a room hides it.
class CreateOrJoinRoomCanvas : public engine::Component, private realtime::RealtimeListener {
  public:
    RoomListingsMenu* _roomListingsMenu = nullptr;
    RoomsCanvases* _roomsCanvases = nullptr;

    void FirstInitilize(RoomsCanvases* canvases);
    void Show();
    void Hide();

    void onEnable() override;
    void onDestroy() override;

  private:
    void onJoinedRoom() override { Hide(); }
    NetworkListening listening_;
};

}  // namespace jelly::lobby
