#include "server/net/enet_server_transport.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/realtime/net/enet_resend_pace.h"
#include "platform/realtime/net/net_address.h"
#include "platform/realtime/net/net_wire.h"
#include "platform/realtime/state_beat.h"

namespace jelly::server::net {

using realtime::Channel;
using realtime::DisconnectCause;
using realtime::net::causeFromWire;
using realtime::net::causeToWire;

namespace {

// ENet allows at most this many peers on one host.
constexpr std::size_t kEnetMaxPeers = 4095;
// A few peers beyond the client limit, so that a client over it hears why instead of timing out.
constexpr std::size_t kSparePeers = 16;
// Socket buffers (the kernel caps them at its rmem_max and wmem_max). ENet asks for 256 KiB, which on
// loopback holds only a few hundred datagrams: a few milliseconds of a busy server's input, so anything that
// makes one round a little longer would drop state, connection requests and reliable messages (which then
// come again).
constexpr int kSocketBufferBytes = 16 << 20;
// ENet takes at most this many datagrams from the socket per service call; fewer means the socket was
// drained.
constexpr enet_uint32 kEnetDatagramsPerService = 256;
// A connection id is a serial number above the peer slot (ENet has at most 4095 slots).
constexpr unsigned kSlotBits = 12;
constexpr ConnectionId kSlotMask = (ConnectionId{1} << kSlotBits) - 1;
constexpr ConnectionId kSerialLimit = ConnectionId{1} << (32 - kSlotBits);
// A held reliable bundle goes after this many rounds even if the clock stands still.
constexpr int kMaxHeldRounds = 16;

void* toPeerData(ConnectionId id) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
}
ConnectionId fromPeerData(const ENetPeer* peer) {
    return static_cast<ConnectionId>(reinterpret_cast<std::uintptr_t>(peer->data));
}

}  // namespace

EnetServerTransport::EnetServerTransport(const NetLimits& limits, NetCounters& counters,
                                         AddressCounts& addresses)
    : limits_(limits), counters_(counters), addresses_(addresses), enetReady_(enet_initialize() == 0) {}

EnetServerTransport::~EnetServerTransport() {
    releaseFanOut();
    if (host_ != nullptr) enet_host_destroy(host_);
    if (enetReady_) enet_deinitialize();
}

bool EnetServerTransport::listen(const std::string& host, std::uint16_t port, std::string& error) {
    asio::ip::address_v4 resolved;
    if (!enetReady_ || !realtime::net::resolveIpv4(host, resolved)) {
        error = "cannot resolve " + host;
        return false;
    }
    ENetAddress address{};
    address.host = realtime::net::networkOrder(resolved);
    address.port = port;
    const std::size_t peers = std::min(kEnetMaxPeers, limits_.maxClients + kSparePeers);
    host_ = enet_host_create(&address, peers, realtime::net::kEnetChannelCount, 0, 0);
    if (host_ == nullptr) {
        error = "cannot bind UDP port " + std::to_string(port);
        return false;
    }
    // Somewhat larger than the limit, so that oversized messages arrive to be counted; far larger ones ENet
    // refuses before it allocates anything for them.
    connections_.resize(host_->peerCount);
    // ENet gives a peer slot to every handshake it is sent, long before the connection is ours to count: its
    // own bound on peers from one address counts those too, so that half-open handshakes from one address
    // cannot hold the slots that honest clients need.
    host_->duplicatePeers = std::clamp<std::size_t>(limits_.maxPerAddress, 1, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    host_->maximumPacketSize = limits_.maxMessageBytes * 4;
    host_->maximumWaitingData = std::max<std::size_t>(1u << 20, limits_.maxMessageBytes * 8);
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
    ENetAddress bound{};
    enet_socket_get_address(host_->socket, &bound);
    port_ = bound.port;
    return true;
}

int EnetServerTransport::socketFd() const {
    return host_ == nullptr ? -1 : static_cast<int>(host_->socket);
}

bool EnetServerTransport::receive(double now, ServerIncoming& out) {
    // One pump per service round: under a steady stream the round must still end.
    if (incoming_.empty() && now != lastPump_) {
        lastPump_ = now;
        pump(now);
    }
    if (incoming_.empty()) return false;
    out = std::move(incoming_.front());
    incoming_.pop_front();
    return true;
}

void EnetServerTransport::pump(double now) {
    if (host_ == nullptr) return;
    ENetEvent event;
    const auto handle = [&] {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                onConnect(event.peer, now);
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                onReceive(event.peer, event.packet, event.channelID, now);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                onDisconnect(event.peer, event.data);
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    };
    // Each service call that touches the socket walks every peer slot twice, so the events it brings in are
    // drained without I/O, and another call is made only when this one may have left datagrams in the socket:
    // it took as many as one call takes, or it stopped early at a connection that opened or closed (ENet
    // hands those over at once, in the middle of reading). The calls are bounded so that a flood cannot hold
    // the loop.
    releaseFanOut();
    realtime::net::EnetResendPace::hold(*host_);
    for (int call = 0; call < 256; ++call) {
        const enet_uint32 before = host_->totalReceivedPackets;
        if (enet_host_service(host_, &event, 0) <= 0) break;
        const bool early = event.type == ENET_EVENT_TYPE_CONNECT || event.type == ENET_EVENT_TYPE_DISCONNECT;
        handle();
        for (int n = 0; n < 65536 && enet_host_check_events(host_, &event) > 0; ++n) handle();
        if (!early && host_->totalReceivedPackets - before < kEnetDatagramsPerService) break;
    }
    releaseHeld(now);
    if (now >= nextTimerCheck_) {
        nextTimerCheck_ = now + 0.25;
        checkTimers(now);
    }
}

void EnetServerTransport::releaseHeld(double now) {
    std::erase_if(backlogged_, [&](ConnectionId id) {
        Connection* connection = find(id);
        if (connection == nullptr) return true;
        counters_.released +=
            connection->backlog.release(connection->guard, now, [&](realtime::SharedBytes b) {
                ++counters_.messagesIn;
                incoming_.push_back({ServerIncoming::Type::Message, id, std::move(b), DisconnectCause::None});
            });
        return connection->backlog.empty();
    });
}

void EnetServerTransport::onConnect(ENetPeer* peer, double now) {
    if (counters_.clients >= limits_.maxClients) {
        counters_.drop(DropReason::ServerFull);
        peer->data = nullptr;
        enet_peer_disconnect(peer, causeToWire(DisconnectCause::MaxCcuReached));
        return;
    }
    if (!addresses_.open(peer->address.host)) {
        counters_.drop(DropReason::AddressFull);
        peer->data = nullptr;
        enet_peer_disconnect(peer, causeToWire(DisconnectCause::MaxCcuReached));
        return;
    }
    const auto slot = static_cast<ConnectionId>(peer - host_->peers);
    const ConnectionId id = (nextSerial_ << kSlotBits) | slot;
    // Serials wrap; a slot holds one connection at a time, so an id is never shared by two live connections.
    nextSerial_ = nextSerial_ + 1 < kSerialLimit ? nextSerial_ + 1 : 1;
    peer->data = toPeerData(id);
    // Resent at a steady pace (EnetResendPace), a reliable message may go unacknowledged for the peer's idle
    // time before the connection ends, so a client on a slow lossy link is kept.
    const auto idleMs = static_cast<enet_uint32>(std::max(1.0, limits_.idleTimeout * 1000.0));
    enet_peer_timeout(peer, realtime::net::EnetResendPace::kTimeoutLimit, idleMs,
                      std::max<enet_uint32>(idleMs, ENET_PEER_TIMEOUT_MAXIMUM));
    connections_[slot].emplace(Connection{peer,
                                          id,
                                          ConnectionGuard(limits_, now),
                                          peer->channelCount >= realtime::net::kEnetChannelCount,
                                          {},
                                          {},
                                          false,
                                          -1.0,
                                          -1.0,
                                          0,
                                          peer->address.host,
                                          {}});
    ++counters_.clients;
    incoming_.push_back({ServerIncoming::Type::Connected, id, nullptr, DisconnectCause::None});
}

void EnetServerTransport::onReceive(ENetPeer* peer, ENetPacket* packet, std::uint8_t channel, double now) {
    const ConnectionId id = fromPeerData(peer);
    Connection* connection = find(id);
    if (connection == nullptr) {
        enet_packet_destroy(packet);
        return;
    }
    const std::size_t size = packet->dataLength;
    counters_.bytesIn += size;
    if (size > limits_.maxMessageBytes || size == 0) {
        counters_.drop(DropReason::Oversized);
        enet_packet_destroy(packet);
        return;
    }
    const bool reliable =
        channel != realtime::net::kStateChannel && channel != realtime::net::kStateBundleChannel;
    if (!reliable) {
        const auto verdict = connection->guard.admit(now);
        if (verdict != ConnectionGuard::Verdict::Accept) {
            counters_.drop(DropReason::RateLimited);
            enet_packet_destroy(packet);
            if (verdict == ConnectionGuard::Verdict::Flooding) {
                counters_.drop(DropReason::Flooding);
                drop(id, DisconnectCause::DisconnectByOperationLimit);
            }
            return;
        }
    }
    realtime::SharedBytes bytes = std::make_shared<realtime::Bytes>(packet->data, packet->data + size);
    enet_packet_destroy(packet);
    if (reliable) {
        // ENet has acknowledged the message already: over the rate it waits, and only a client past the
        // backlog's bound is ended.
        const bool wasEmpty = connection->backlog.empty();
        switch (connection->backlog.arrive(connection->guard, limits_, now, bytes)) {
            case ReliableBacklog::Result::Accept:
                break;
            case ReliableBacklog::Result::Held:
                counters_.drop(DropReason::RateLimited);
                ++counters_.held;
                if (wasEmpty) backlogged_.push_back(id);
                return;
            case ReliableBacklog::Result::Overflow:
                counters_.drop(DropReason::RateLimited);
                counters_.drop(DropReason::Flooding);
                drop(id, DisconnectCause::DisconnectByOperationLimit);
                return;
        }
    }
    ++counters_.messagesIn;
    incoming_.push_back({ServerIncoming::Type::Message, id, std::move(bytes), DisconnectCause::None});
}

void EnetServerTransport::onDisconnect(ENetPeer* peer, std::uint32_t data) {
    const ConnectionId id = fromPeerData(peer);
    peer->data = nullptr;
    Connection* connection = find(id);
    if (connection == nullptr) return;
    addresses_.close(connection->address);
    connections_[id & kSlotMask].reset();
    --counters_.clients;
    // ENet gives no data when it timed the peer out.
    incoming_.push_back({ServerIncoming::Type::Disconnected, id, nullptr,
                         causeFromWire(data, DisconnectCause::ServerTimeout)});
}

void EnetServerTransport::checkTimers(double now) {
    std::vector<ConnectionId> expired;
    for (const auto& connection : connections_) {
        if (connection && connection->guard.connectExpired(now)) expired.push_back(connection->id);
    }
    for (const ConnectionId id : expired) {
        counters_.drop(DropReason::ConnectTimeout);
        drop(id, DisconnectCause::ServerTimeout);
    }
}

void EnetServerTransport::send(ConnectionId connection, const realtime::SharedBytes& bytes, Channel channel) {
    Connection* found = find(connection);
    if (found == nullptr || !bytes) return;
    const bool reliable = channel == Channel::Reliable;
    if (found->bundles) {
        realtime::Bytes& bundle = reliable ? found->reliableBundle : found->stateBundle;
        // Closed before it would outgrow one datagram; a message larger than that travels alone.
        if (!bundle.empty() && bundle.size() + bytes->size() + 5 > realtime::net::kBundleBytes) {
            sendBundle(*found, reliable);
        }
        realtime::net::appendBundled(bundle, bytes->data(), bytes->size());
        if (!found->listed) {
            found->listed = true;
            bundled_.push_back(connection);
        }
        ++counters_.messagesOut;
        counters_.bytesOut += bytes->size();
        return;
    }
    ENetPacket* packet = fanOutPacket(bytes, reliable);
    if (packet == nullptr) return;
    if (enet_peer_send(found->peer, reliable ? realtime::net::kReliableChannel : realtime::net::kStateChannel,
                       packet) != 0) {
        return;
    }
    ++counters_.messagesOut;
    counters_.bytesOut += bytes->size();
}

ENetPacket* EnetServerTransport::fanOutPacket(const realtime::SharedBytes& bytes, bool reliable) {
    if (fanOut_.packet != nullptr && fanOut_.bytes == bytes && fanOut_.reliable == reliable)
        return fanOut_.packet;
    releaseFanOut();
    ENetPacket* packet =
        enet_packet_create(bytes->data(), bytes->size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (packet == nullptr) return nullptr;
    // The transport's own reference keeps the packet alive between sends to its receivers, whatever ENet does
    // with the copies it has queued (a peer that is dropped frees its queue).
    ++packet->referenceCount;
    fanOut_ = {bytes, reliable, packet};
    return packet;
}

void EnetServerTransport::releaseFanOut() {
    if (fanOut_.packet == nullptr) return;
    // As enet_host_broadcast does: a packet that no peer took is ours to free.
    if (--fanOut_.packet->referenceCount == 0) enet_packet_destroy(fanOut_.packet);
    fanOut_ = {};
}

std::string EnetServerTransport::addressOf(ConnectionId id) const {
    const std::size_t slot = id & kSlotMask;
    if (slot >= connections_.size() || !connections_[slot] || connections_[slot]->id != id) return {};
    return addressText(connections_[slot]->address);
}

void EnetServerTransport::disconnect(ConnectionId connection, DisconnectCause cause) {
    drop(connection, cause);
}

void EnetServerTransport::drop(ConnectionId id, DisconnectCause cause) {
    Connection* connection = find(id);
    if (connection == nullptr) return;
    // What was sent before the end goes out ahead of it, as it would unbundled.
    sendBundle(*connection, true);
    sendBundle(*connection, false);
    ENetPeer* peer = connection->peer;
    peer->data = nullptr;
    enet_peer_disconnect(peer, causeToWire(cause));
    addresses_.close(connection->address);
    connections_[id & kSlotMask].reset();
    --counters_.clients;
    incoming_.push_back({ServerIncoming::Type::Disconnected, id, nullptr, cause});
}

EnetServerTransport::Connection* EnetServerTransport::find(ConnectionId id) {
    const std::size_t slot = id & kSlotMask;
    if (slot >= connections_.size() || !connections_[slot] || connections_[slot]->id != id) return nullptr;
    return &*connections_[slot];
}

void EnetServerTransport::sendBundle(Connection& connection, bool reliable) {
    realtime::Bytes& bundle = reliable ? connection.reliableBundle : connection.stateBundle;
    if (reliable) {
        connection.reliableDue = -1.0;
        connection.heldRounds = 0;
    } else if (!bundle.empty()) {
        connection.lastState = lastPump_;
    }
    if (bundle.empty()) return;
    ENetPacket* packet =
        enet_packet_create(bundle.data(), bundle.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    // The buffer keeps its capacity for the next round.
    bundle.clear();
    if (packet == nullptr) return;
    const std::uint8_t channel =
        reliable ? realtime::net::kReliableBundleChannel : realtime::net::kStateBundleChannel;
    if (enet_peer_send(connection.peer, channel, packet) != 0) enet_packet_destroy(packet);
}

bool EnetServerTransport::holdReliable(Connection& connection) {
    if (reliableHold_ <= 0.0 || connection.reliableBundle.empty() || !connection.stateBundle.empty())
        return false;
    const double now = lastPump_;
    if (connection.reliableDue < 0.0) {
        // The client's states come on its room's beat: the next is one beat after the last.
        const double next = connection.lastState + 1.0 / realtime::kStateRate;
        if (connection.lastState < 0.0 || next <= now || next - now > reliableHold_) return false;
        connection.reliableDue = next;
    }
    if (now >= connection.reliableDue || connection.heldRounds >= kMaxHeldRounds) return false;
    ++connection.heldRounds;
    return true;
}

void EnetServerTransport::flush() {
    releaseFanOut();
    // The held ones stay listed for the next round.
    std::size_t kept = 0;
    for (const ConnectionId id : bundled_) {
        Connection* connection = find(id);
        if (connection == nullptr) continue;
        if (holdReliable(*connection)) {
            bundled_[kept++] = id;
            continue;
        }
        connection->listed = false;
        sendBundle(*connection, true);
        sendBundle(*connection, false);
    }
    bundled_.resize(kept);
    if (host_ == nullptr) return;
    enet_host_flush(host_);
    // ENet's own totals are 32 bits wide; the differences are taken before they wrap.
    counters_.datagramsIn += host_->totalReceivedPackets - countedIn_;
    counters_.datagramsOut += host_->totalSentPackets - countedOut_;
    countedIn_ = host_->totalReceivedPackets;
    countedOut_ = host_->totalSentPackets;
}

void EnetServerTransport::disconnectAll(DisconnectCause cause, double seconds) {
    releaseFanOut();
    if (host_ == nullptr) return;
    std::vector<ConnectionId> ids;
    for (const auto& connection : connections_) {
        if (connection) ids.push_back(connection->id);
    }
    for (const ConnectionId id : ids) drop(id, cause);
    incoming_.clear();
    // The disconnect travels reliably: serve the host until every peer has acknowledged or the time is up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    ENetEvent event;
    while (std::chrono::steady_clock::now() < deadline) {
        bool anyConnected = false;
        for (std::size_t n = 0; n < host_->peerCount; ++n) {
            if (host_->peers[n].state != ENET_PEER_STATE_DISCONNECTED) anyConnected = true;
        }
        if (!anyConnected) break;
        if (enet_host_service(host_, &event, 10) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
            enet_packet_destroy(event.packet);
        }
    }
}

}  // namespace jelly::server::net
