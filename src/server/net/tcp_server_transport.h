#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/realtime/net/asio_config.h"
#include "platform/realtime/net/frame_reader.h"
#include "platform/realtime/net/net_wire.h"
#include "server/net/address_counts.h"
#include "server/net/connection_guard.h"
#include "server/net/net_counters.h"
#include "server/net/net_limits.h"
#include "server/net/reliable_backlog.h"
#include "server/server_transport.h"

namespace jelly::server::net {

// The service's side of TCP: every message one length-prefixed frame, the sockets on the server's Asio
// context, which receive() polls (the server's wait blocks on it). Queued bytes leave at flush(), once per
// service round.
class TcpServerTransport : public ServerTransport {
  public:
    // `context` must outlive the transport; it is polled, never run on a thread of its own.
    TcpServerTransport(asio::io_context& context, const NetLimits& limits, NetCounters& counters,
                       AddressCounts& addresses);
    ~TcpServerTransport() override;
    TcpServerTransport(const TcpServerTransport&) = delete;
    TcpServerTransport& operator=(const TcpServerTransport&) = delete;

    // Binds host:port (port 0 picks a free one); false with a reason on failure.
    bool listen(const std::string& host, std::uint16_t port, std::string& error);
    std::uint16_t port() const { return port_; }

    bool receive(double now, ServerIncoming& out) override;
    void send(ConnectionId connection, const realtime::SharedBytes& bytes,
              realtime::Channel channel) override;
    void disconnect(ConnectionId connection, realtime::DisconnectCause cause) override;
    std::string addressOf(ConnectionId connection) const override;
    // Writes what is queued, as far as the sockets take it.
    void flush();
    // Tells every client the cause and closes every connection.
    void disconnectAll(realtime::DisconnectCause cause);

  private:
    // A socket and its pending operations. Only the transport owns streams; handlers hold them weakly, so a
    // completion that arrives after its stream (or the transport) is gone does nothing.
    struct Stream {
        explicit Stream(asio::io_context& context) : socket(context) {}
        asio::ip::tcp::socket socket;
        // What the pending read fills: small, since thousands of connections each hold one, and most rounds
        // bring a client's few short messages; more is read on into the transport's big buffer.
        std::array<std::uint8_t, 1024> first{};
        bool reading = false;
        bool waitingWritable = false;
        // A dropped connection's stream: read and discarded until the client closes.
        bool closing = false;
        bool drained = false;
    };
    struct Connection {
        ConnectionId id = 0;
        std::shared_ptr<Stream> stream;
        realtime::net::FrameReader reader;
        ConnectionGuard guard;
        realtime::Bytes out;
        double lastSent = 0.0;
        bool dirty = false;
        // The peer's address, as counted against its share of the slots.
        std::uint32_t address = 0;
        ReliableBacklog backlog;
        // Bytes (or the end of the stream) arrived since the last pump, which takes their frames.
        bool arrived = false;
        bool heard = false;
        bool ended = false;
    };

    void pump(double now);
    void startAccept();
    void onAccepted(const asio::error_code& error);
    void admit(asio::ip::tcp::socket socket, double now);
    void startRead(ConnectionId id, const std::shared_ptr<Stream>& stream);
    // Takes what the pending read got (`firstGot` bytes, or `firstError`) and reads on while the socket has
    // more.
    void readFrom(ConnectionId id, const std::shared_ptr<Stream>& stream, const asio::error_code& firstError,
                  std::size_t firstGot);
    void takeFrames(ConnectionId id, Connection& connection, double now, bool ended);
    void writeOut(Connection& connection);
    void checkTimers(double now);
    void releaseHeld(double now);
    void queue(ConnectionId id, Connection& connection, realtime::net::FrameKind kind,
               const realtime::Bytes* payload);
    void drop(ConnectionId id, realtime::DisconnectCause cause);
    void drainClosing(double now);

    asio::io_context& context_;
    const NetLimits& limits_;
    NetCounters& counters_;
    AddressCounts& addresses_;
    // The listener and the socket its pending accept fills, held like a stream.
    struct Listener {
        explicit Listener(asio::io_context& context) : acceptor(context), peer(context) {}
        asio::ip::tcp::acceptor acceptor;
        asio::ip::tcp::socket peer;
        bool accepting = false;
    };
    std::shared_ptr<Listener> listener_;
    int acceptsThisPump_ = 0;
    // What every read fills, before its bytes go to their connection's frame reader.
    std::array<std::uint8_t, 16384> chunk_{};
    std::uint16_t port_ = 0;
    std::unordered_map<ConnectionId, Connection> connections_;
    std::vector<ConnectionId> dirty_;
    // Ids of the connections with reliable messages held.
    std::vector<ConnectionId> backlogged_;
    // Connections that used their reads of a wake-up, to read again at the next pump.
    std::vector<ConnectionId> paused_;
    // Connections that received since the last pump, and sockets accepted since then.
    std::vector<ConnectionId> arrived_;
    std::vector<asio::ip::tcp::socket> accepted_;
    // Dropped streams whose farewell is still on its way: read and discarded until the client closes (or a
    // while passes), because closing with unread input would reset the stream and lose the farewell.
    std::vector<std::pair<std::shared_ptr<Stream>, double>> closing_;
    ConnectionId nextId_ = 1;
    std::deque<ServerIncoming> incoming_;
    double now_ = 0.0;
    double lastPump_ = -1.0;
    double nextTimerCheck_ = 0.0;
};

}  // namespace jelly::server::net
