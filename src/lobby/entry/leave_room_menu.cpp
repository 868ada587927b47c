#include "lobby/entry/leave_room_menu.h"

#include "lobby/entry/current_room_canvas.h"
#include "lobby/entry/lobby_network.h"
#include "lobby/entry/rooms_canvases.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

void LeaveRoomMenu::OnClick_LeaveRoom() {
    // Asks to stay an inactive member; rooms made by this game keep none, so the player is simply out.
    if (realtime::RealtimeClient* n = networkOf(client()); n && n->inRoom()) n->leaveRoom(true);
    if (_roomsCanvases && _roomsCanvases->currentRoomCanvas()) _roomsCanvases->currentRoomCanvas()->Hide();
}

}  // namespace jelly::lobby
