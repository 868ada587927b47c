/*
 * Finds a client's network through its session and keeps a listener on it; network_ is set while
 * the listener is added, so it is not added or removed twice.
 */
#include "lobby/entry/lobby_network.h"

#include "platform/session/game_session.h"

namespace jelly::lobby {

realtime::RealtimeClient* networkOf(engine::Client& client) {
    session::GameSession* s = session::GameSession::of(client);
    return s ? &s->network() : nullptr;
}

void NetworkListening::listen(engine::Client& client, realtime::RealtimeListener& listener, bool on) {
    if (on && !network_) {
        network_ = networkOf(client);
        if (network_) network_->addListener(listener);
    } else if (!on && network_) {
        network_->removeListener(listener);
        network_ = nullptr;
    }
}

}  // namespace jelly::lobby
