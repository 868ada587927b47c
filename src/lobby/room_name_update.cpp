/*
 * Copies the current room's name into the Text on the same object once, at start; without a
 * session, room or Text nothing changes.
 */
#include "lobby/room_name_update.h"

#include "platform/engine/game_object.h"
#include "platform/engine/text.h"
#include "platform/session/game_session.h"

namespace jelly::lobby {

void RoomNameUpdate::start() {
    auto* session = session::GameSession::of(client());
    const auto* room = session ? session->network().room() : nullptr;
    auto* text = gameObject().getComponent<engine::Text>();
    if (room && text) text->text = room->name;
}

}  // namespace jelly::lobby
