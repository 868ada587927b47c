#include "lobby/entry/rooms_canvases.h"

#include "lobby/entry/create_or_join_room_canvas.h"
#include "lobby/entry/current_room_canvas.h"

namespace jelly::lobby {

void RoomsCanvases::start() {
    if (createOrJoinCanvas) createOrJoinCanvas->attachCanvases(this);
    if (currentCanvas) currentCanvas->attachCanvases(this);
}

}  // namespace jelly::lobby
