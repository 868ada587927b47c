#include "lobby/entry/leave_room_menu.h"

#include "lobby/entry/current_room_canvas.h"
#include "lobby/entry/lobby_network.h"
#include "lobby/entry/rooms_canvases.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

void LeaveRoomMenu::onLeaveRoomPressed() {
    // Asks to stay an inactive member; rooms made by this game keep none, so the player is simply out.
    if (realtime::RealtimeClient* n = networkOf(client()); n && n->inRoom()) n->leaveRoom(true);
    if (lobbyCanvases && lobbyCanvases->currentRoomCanvas()) lobbyCanvases->currentRoomCanvas()->hide();
}

}  // namespace jelly::lobby
