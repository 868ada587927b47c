#pragma once

#include "platform/engine/client.h"
#include "platform/realtime/realtime_client.h"
#include "platform/session/game_session.h"

namespace jelly::lobby {

// The realtime client of the session this engine client belongs to; nullptr for a client without one.
inline realtime::RealtimeClient* roomNetworkOf(engine::Client& client) {
    session::GameSession* s = session::GameSession::of(client);
    return s ? &s->network() : nullptr;
}

}  // namespace jelly::lobby
