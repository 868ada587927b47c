#pragma once

#include <cstdint>
#include <string>

#include "platform/realtime/transport.h"

namespace jelly::server {

// A connection as one transport numbers it.
using ConnectionId = std::uint32_t;

// One thing a server transport hands over: a new connection, a message, or a connection that ended.
struct ServerIncoming {
    enum class Type : std::uint8_t { Connected, Message, Disconnected };
    Type type = Type::Message;
    ConnectionId connection = 0;
    realtime::SharedBytes bytes;
    realtime::DisconnectCause cause = realtime::DisconnectCause::None;
};

// The service's side of a transport (in-process, ENet over UDP, TCP): the only thing the service knows of the
// network.
class ServerTransport {
  public:
    virtual ~ServerTransport() = default;
    // Takes the next thing that has arrived by the service's time `now`; false when there is none.
    virtual bool receive(double now, ServerIncoming& out) = 0;
    // Queues one encoded message towards a connection; unknown or closed connections are ignored.
    virtual void send(ConnectionId connection, const realtime::SharedBytes& bytes,
                      realtime::Channel channel) = 0;
    // Ends a connection from the service's side; the client is told the cause.
    virtual void disconnect(ConnectionId connection, realtime::DisconnectCause cause) = 0;
    // Whether the service trusts this transport's connections (the referees it runs in its own process);
    // nothing that arrives over a network is.
    virtual bool trusted() const { return false; }
    // The network address of an open connection ("" when it has none, as inside one process), which a room's
    // owner can bar.
    virtual std::string addressOf(ConnectionId /*connection*/) const { return {}; }
};

}  // namespace jelly::server
