#include "lobby/entry/lobby_network.h"

#include "platform/session/game_session.h"

namespace jelly::lobby {

realtime::RealtimeClient* networkOf(engine::Client& client) {
    session::GameSession* s = session::GameSession::of(client);
    return s ? &s->network() : nullptr;
}

}  // namespace jelly::lobby
