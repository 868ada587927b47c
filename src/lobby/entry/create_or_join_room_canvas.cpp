#include "lobby/entry/create_or_join_room_canvas.h"

#include "lobby/entry/lobby_network.h"
#include "lobby/entry/room_listings_menu.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

void CreateOrJoinRoomCanvas::attachCanvases(RoomsCanvases* canvases) {
    lobbyCanvases = canvases;
    if (listingsMenu) listingsMenu->attachCanvases(canvases);
}

void CreateOrJoinRoomCanvas::show() {
    gameObject().setActive(true);
}

void CreateOrJoinRoomCanvas::hide() {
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
