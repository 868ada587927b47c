#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/realtime/net/frame_reader.h"
#include "platform/realtime/net/net_wire.h"
#include "platform/realtime/net/socket_handle.h"
#include "server/net/address_counts.h"
#include "server/net/connection_guard.h"
#include "server/net/net_counters.h"
#include "server/net/net_limits.h"
#include "server/net/reliable_backlog.h"
#include "server/server_transport.h"

namespace jelly::server::net {

// The service's side of TCP: every message one length-prefixed frame, sockets non-blocking under one epoll
// set. Queued bytes leave at flush(), once per service round.
class TcpServerTransport : public ServerTransport {
  public:
    TcpServerTransport(const NetLimits& limits, NetCounters& counters, AddressCounts& addresses);
    ~TcpServerTransport() override;
    TcpServerTransport(const TcpServerTransport&) = delete;
    TcpServerTransport& operator=(const TcpServerTransport&) = delete;

    // Binds host:port (port 0 picks a free one); false with a reason on failure.
    bool listen(const std::string& host, std::uint16_t port, std::string& error);
    std::uint16_t port() const { return port_; }
    // The epoll descriptor: readable when any socket has something to do.
    int pollFd() const { return epoll_.get(); }

    bool receive(double now, ServerIncoming& out) override;
    void send(ConnectionId connection, const realtime::SharedBytes& bytes,
              realtime::Channel channel) override;
    void disconnect(ConnectionId connection, realtime::DisconnectCause cause) override;
    // Writes what is queued, as far as the sockets take it.
    void flush();
    // Tells every client the cause and closes every connection.
    void disconnectAll(realtime::DisconnectCause cause);

  private:
    struct Connection {
        ConnectionId id = 0;
        realtime::net::SocketHandle socket;
        realtime::net::FrameReader reader;
        ConnectionGuard guard;
        realtime::Bytes out;
        double lastSent = 0.0;
        bool dirty = false;
        bool waitingWritable = false;
        // The peer's address, as counted against its share of the slots.
        std::uint32_t address = 0;
        ReliableBacklog backlog;
    };

    void pump(double now);
    void acceptAll(double now);
    void readFrom(ConnectionId id, Connection& connection, double now);
    void writeOut(Connection& connection);
    void checkTimers(double now);
    void releaseHeld(double now);
    void queue(ConnectionId id, Connection& connection, realtime::net::FrameKind kind,
               const realtime::Bytes* payload);
    void drop(ConnectionId id, realtime::DisconnectCause cause);
    void drainClosing(double now);

    const NetLimits& limits_;
    NetCounters& counters_;
    AddressCounts& addresses_;
    realtime::net::SocketHandle listener_;
    realtime::net::SocketHandle epoll_;
    std::uint16_t port_ = 0;
    std::unordered_map<ConnectionId, Connection> connections_;
    std::vector<ConnectionId> dirty_;
    // Ids of the connections with reliable messages held.
    std::vector<ConnectionId> backlogged_;
    // Dropped sockets whose farewell is still on its way: read and discarded until the client closes (or a
    // while passes), because closing with unread input would reset the stream and lose the farewell.
    std::vector<std::pair<realtime::net::SocketHandle, double>> closing_;
    ConnectionId nextId_ = 1;
    std::deque<ServerIncoming> incoming_;
    double now_ = 0.0;
    double lastPump_ = -1.0;
    double nextTimerCheck_ = 0.0;
};

}  // namespace jelly::server::net
