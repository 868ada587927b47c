/*
 * Runs the current-room screen: FirstInitilize hands the screen set to the player list and the
 * leave control, skipping one that is null, and Show and Hide switch the whole object.
 */
#include "lobby/entry/current_room_canvas.h"

#include "lobby/entry/leave_room_menu.h"
#include "lobby/entry/player_listings_menu.h"
#include "platform/engine/game_object.h"

namespace jelly::lobby {

void CurrentRoomCanvas::FirstInitilize(RoomsCanvases* canvases) {
    _roomsCanvases = canvases;
    if (_playerListingMenu) _playerListingMenu->FirstInitilize(canvases);
    if (_leaveRoomMenu) _leaveRoomMenu->FirstInitilize(canvases);
}

void CurrentRoomCanvas::Show() {
    gameObject().setActive(true);
}

void CurrentRoomCanvas::Hide() {
    gameObject().setActive(false);
}

}  // namespace jelly::lobby
