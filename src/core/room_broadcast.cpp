#include "core/room_broadcast.h"

#include "platform/engine/client.h"
#include "platform/session/game_session.h"

namespace jelly::core {

void RoomBroadcast::raise(engine::Client& client, std::uint8_t code, const realtime::ValueArray& payload) {
    auto* s = session::GameSession::of(client);
    if (s && s->network().inRoom()) s->network().raiseEvent(code, payload);
}

}  // namespace jelly::core
