/*
 * Caps the growing resend timers of messages in flight, slot by slot, between ENet's own services.
 */
#include "platform/realtime/net/enet_resend_pace.h"

namespace jelly::realtime::net {

void EnetResendPace::hold(ENetHost& host) {
    for (ENetPeer* peer = host.peers; peer < host.peers + host.peerCount; ++peer) {
        if (peer->state == ENET_PEER_STATE_DISCONNECTED) continue;
        for (ENetListIterator it = enet_list_begin(&peer->sentReliableCommands);
             it != enet_list_end(&peer->sentReliableCommands); it = enet_list_next(it)) {
            // ENet keeps the list node as the command's first member, so the cast is valid. With a
            // limit of 200 ms, a timer doubled to 400 falls back to 200.
            auto* command = reinterpret_cast<ENetOutgoingCommand*>(it);
            if (command->roundTripTimeoutLimit != 0 &&
                command->roundTripTimeout > command->roundTripTimeoutLimit)
                command->roundTripTimeout = command->roundTripTimeoutLimit;
        }
    }
}

}  // namespace jelly::realtime::net
