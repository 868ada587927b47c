#include "lobby/entry/current_room_canvas.h"

#include "lobby/entry/leave_room_menu.h"
#include "lobby/entry/player_listings_menu.h"
#include "platform/engine/game_object.h"

namespace jelly::lobby {

void CurrentRoomCanvas::attachCanvases(RoomsCanvases* canvases) {
    lobbyCanvases = canvases;
    if (playerListMenu) playerListMenu->attachCanvases(canvases);
    if (leaveMenu) leaveMenu->attachCanvases(canvases);
}

void CurrentRoomCanvas::show() {
    gameObject().setActive(true);
}

void CurrentRoomCanvas::hide() {
    gameObject().setActive(false);
}

}  // namespace jelly::lobby
