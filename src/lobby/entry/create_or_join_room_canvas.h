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
    RoomListingsMenu* listingsMenu = nullptr;
    RoomsCanvases* lobbyCanvases = nullptr;

    void attachCanvases(RoomsCanvases* canvases);
    void show();
    void hide();

    void onEnable() override;
    void onDestroy() override;

  private:
    void onJoinedRoom() override { hide(); }
    NetworkListening listening_;
};

}  // namespace jelly::lobby
