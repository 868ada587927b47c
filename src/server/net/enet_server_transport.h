#pragma once

#include <enet/enet.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "server/net/address_counts.h"
#include "server/net/connection_guard.h"
#include "server/net/net_counters.h"
#include "server/net/net_limits.h"
#include "server/net/reliable_backlog.h"
#include "server/server_transport.h"

namespace jelly::server::net {

// The service's side of ENet (UDP): one reliable channel for operations, events and calls, one unreliable
// sequenced channel for state. Queued messages leave at flush(), once per service round, so that the messages
// of one round to one client share datagrams.
class EnetServerTransport : public ServerTransport {
  public:
    EnetServerTransport(const NetLimits& limits, NetCounters& counters, AddressCounts& addresses);
    ~EnetServerTransport() override;
    EnetServerTransport(const EnetServerTransport&) = delete;
    EnetServerTransport& operator=(const EnetServerTransport&) = delete;

    // Binds host:port (port 0 picks a free one); false with a reason on failure.
    bool listen(const std::string& host, std::uint16_t port, std::string& error);
    // The bound port.
    std::uint16_t port() const { return port_; }
    // The socket to wait on for incoming datagrams.
    int socketFd() const;

    bool receive(double now, ServerIncoming& out) override;
    void send(ConnectionId connection, const realtime::SharedBytes& bytes,
              realtime::Channel channel) override;
    void disconnect(ConnectionId connection, realtime::DisconnectCause cause) override;
    std::string addressOf(ConnectionId connection) const override;
    // Sends what is queued (reliable messages may wait for the client's next state, see setReliableHold).
    void flush();
    // A round's reliable messages to a client whose next state is due within `seconds` wait for it, so that
    // both travel in one datagram; 0 sends them at once.
    void setReliableHold(double seconds) { reliableHold_ = seconds; }
    // Tells every client the cause and waits (at most `seconds` of wall time) for them to acknowledge.
    void disconnectAll(realtime::DisconnectCause cause, double seconds);

  private:
    struct Connection {
        ENetPeer* peer = nullptr;
        ConnectionId id = 0;
        ConnectionGuard guard;
        // The client opened the bundle channels: its messages of a round travel together.
        bool bundles = false;
        // Messages waiting for the end of the round, reliable and state.
        realtime::Bytes reliableBundle;
        realtime::Bytes stateBundle;
        bool listed = false;
        // When state last went to the client, and when its held reliable bundle must go at the latest
        // (negative: nothing held), with the rounds it has waited.
        double lastState = -1.0;
        double reliableDue = -1.0;
        int heldRounds = 0;
        // The peer's address, as counted against its share of the slots.
        std::uint32_t address = 0;
        ReliableBacklog backlog;
    };

    // One packet for all the receivers of one message: the service encodes a fan-out once and hands the same
    // bytes to each receiver in turn.
    struct FanOut {
        realtime::SharedBytes bytes;
        bool reliable = false;
        ENetPacket* packet = nullptr;
    };

    void sendBundle(Connection& connection, bool reliable);
    // True when the connection's reliable bundle (and no state) waits for its next state this round.
    bool holdReliable(Connection& connection);
    ENetPacket* fanOutPacket(const realtime::SharedBytes& bytes, bool reliable);
    void releaseFanOut();
    void pump(double now);
    void onConnect(ENetPeer* peer, double now);
    void onReceive(ENetPeer* peer, ENetPacket* packet, std::uint8_t channel, double now);
    void onDisconnect(ENetPeer* peer, std::uint32_t data);
    void checkTimers(double now);
    void releaseHeld(double now);
    void drop(ConnectionId id, realtime::DisconnectCause cause);
    // The live connection with this id, or nullptr: ids carry the ENet peer slot in their low bits, so every
    // lookup on the relay's path is one index.
    Connection* find(ConnectionId id);

    const NetLimits& limits_;
    NetCounters& counters_;
    AddressCounts& addresses_;
    bool enetReady_ = false;
    ENetHost* host_ = nullptr;
    std::uint16_t port_ = 0;
    // By ENet peer slot.
    std::vector<std::optional<Connection>> connections_;
    ConnectionId nextSerial_ = 1;
    std::deque<ServerIncoming> incoming_;
    FanOut fanOut_;
    // Ids of the connections with a bundle waiting.
    std::vector<ConnectionId> bundled_;
    // Ids of the connections with reliable messages held.
    std::vector<ConnectionId> backlogged_;
    enet_uint32 countedIn_ = 0;
    enet_uint32 countedOut_ = 0;
    double lastPump_ = -1.0;
    double reliableHold_ = 0.0;
    double nextTimerCheck_ = 0.0;
};

}  // namespace jelly::server::net
