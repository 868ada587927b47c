#pragma once

#include <string>

#include "platform/realtime/error_code.h"
#include "platform/realtime/message_kind.h"
#include "platform/realtime/transport.h"
#include "server/server_transport.h"

namespace jelly::server {

class Room;

// What a room needs from the service around it: sending, refusing, and telling it about changes that concern
// the lobby or a peer.
class RoomOutbox {
  public:
    virtual ~RoomOutbox() = default;
    // Sends encoded bytes to a peer.
    virtual void send(ConnectionId peer, const realtime::SharedBytes& bytes, realtime::Channel channel) = 0;
    // Drops a request, counts it and tells the sender why, with a code.
    virtual void refuse(ConnectionId peer, realtime::MessageKind request, const std::string& text,
                        realtime::ErrorCode code = realtime::ErrorCode::InvalidOperation) = 0;
    // The room's lobby-visible properties changed.
    virtual void lobbyPropertiesChanged(const Room& room) = 0;
    // The room's open or visible flag changed.
    virtual void listingChanged(const Room& room) = 0;
    // The host removed a member; the peer is no longer in a room.
    virtual void memberRemoved(ConnectionId peer) = 0;
    // A member sent relayed traffic against the relay rules (already refused and counted).
    virtual void brokeRelayRule(ConnectionId peer) = 0;
};

}  // namespace jelly::server
