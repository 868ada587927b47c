/*
 * Shows and hides the create-or-join screen by switching its object on and off, and passes the
 * shared canvases on to the room list when there is one.
 */
#include "lobby/entry/create_or_join_room_canvas.h"

#include "lobby/entry/lobby_network.h"
#include "lobby/entry/room_listings_menu.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

void CreateOrJoinRoomCanvas::FirstInitilize(RoomsCanvases* canvases) {
    _roomsCanvases = canvases;
    if (_roomListingsMenu) _roomListingsMenu->FirstInitilize(canvases);
}

void CreateOrJoinRoomCanvas::Show() {
    gameObject().setActive(true);
}

void CreateOrJoinRoomCanvas::Hide() {
    gameObject().setActive(false);
}

void CreateOrJoinRoomCanvas::onEnable() {
    // It listens while hidden too: only then can it be shown again.
    listening_.listen(client(), *this, true);
}

// Listening ends here and not on disable, since Hide disables the object and the screen must go on
// hearing the network.
void CreateOrJoinRoomCanvas::onDestroy() {
    listening_.listen(client(), *this, false);
}

}  // namespace jelly::lobby
