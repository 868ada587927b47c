#include "platform/realtime/net/enet_client_transport.h"

#include <algorithm>
#include <cstdint>

#include "platform/realtime/net/enet_resend_pace.h"
#include "platform/realtime/net/net_wire.h"

namespace jelly::realtime::net {

namespace {

// ENet takes at most this many datagrams from the socket per service call; fewer means the socket was
// drained.
constexpr enet_uint32 kDatagramsPerService = 256;

}  // namespace

EnetClientTransport::EnetClientTransport(const ENetAddress& address, const NetClientOptions& options)
    : options_(options) {
    host_ = enet_host_create(nullptr, 1, kEnetChannelCount, 0, 0);
    if (host_ != nullptr) {
        // A bundle is at most its usual size, or one message and its length; each message is checked on its
        // own.
        host_->maximumPacketSize = options_.maxMessageBytes + kBundleBytes + 16;
        peer_ = enet_host_connect(host_, &address, kEnetChannelCount, 0);
    }
    if (peer_ == nullptr) {
        // Reported at the first receive, like every other connection failure.
        end(DisconnectCause::ExceptionOnConnect);
        return;
    }
    // ENet ends a connection once a reliable message is unacknowledged for the maximum, or for the minimum
    // once its resend time has reached the limit; with the resend time held there (EnetResendPace) the
    // minimum is how long a message may go unacknowledged.
    const auto ms = [](double seconds) { return static_cast<enet_uint32>(std::max(1.0, seconds * 1000.0)); };
    const auto idleMs = ms(options_.idleTimeout);
    const auto lossyMs = std::max(idleMs, ms(options_.lossyLinkTimeout));
    enet_peer_timeout(peer_, EnetResendPace::kTimeoutLimit, idleMs, lossyMs);
    enet_host_flush(host_);
}

EnetClientTransport::~EnetClientTransport() {
    close();
    if (host_ != nullptr) enet_host_destroy(host_);
}

void EnetClientTransport::send(const SharedBytes& bytes, Channel channel) {
    if (!bytes || cutAt_ >= 0.0) return;
    if (state_ == State::Connecting) {
        waiting_.emplace_back(bytes, channel);
    } else if (state_ == State::Open) {
        sendNow(bytes, channel);
    }
}

void EnetClientTransport::flush() {
    if (state_ == State::Open && cutAt_ < 0.0) enet_host_flush(host_);
}

void EnetClientTransport::sendNow(const SharedBytes& bytes, Channel channel) {
    const bool reliable = channel == Channel::Reliable;
    ENetPacket* packet =
        enet_packet_create(bytes->data(), bytes->size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (packet == nullptr) return;
    if (enet_peer_send(peer_, reliable ? kReliableChannel : kStateChannel, packet) != 0)
        enet_packet_destroy(packet);
}

bool EnetClientTransport::receive(double now, Incoming& out) {
    now_ = now;
    if (cutAt_ >= 0.0 && state_ != State::Closed) {
        // A cut connection hears nothing; its end is reported once the idle time-out has passed.
        if (now - cutAt_ >= options_.idleTimeout) end(DisconnectCause::ClientTimeout);
    } else if (incoming_.empty()) {
        pump(now);
    }
    if (incoming_.empty()) return false;
    out = std::move(incoming_.front());
    incoming_.pop_front();
    return true;
}

void EnetClientTransport::pump(double now) {
    if (startTime_ < 0.0) startTime_ = now;
    if (state_ == State::Closed || host_ == nullptr) return;
    ENetEvent event;
    const auto handle = [&] {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                state_ = State::Open;
                for (const auto& [bytes, channel] : waiting_) sendNow(bytes, channel);
                waiting_.clear();
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                onReceive(event.packet, event.channelID);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                peer_ = nullptr;
                end(state_ == State::Connecting ? DisconnectCause::ExceptionOnConnect
                                                : causeFromWire(event.data, DisconnectCause::ClientTimeout));
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    };
    // A service call reads every datagram waiting (up to ENet's per-call limit), so what it brought in is
    // drained without touching the socket again; another call is made only when this one may have left
    // datagrams behind. Bounded: a flood from the network cannot keep one frame busy for ever.
    EnetResendPace::hold(*host_);
    for (int call = 0; call < 16 && state_ != State::Closed; ++call) {
        const enet_uint32 before = host_->totalReceivedPackets;
        if (enet_host_service(host_, &event, 0) <= 0) break;
        const bool early = event.type == ENET_EVENT_TYPE_CONNECT || event.type == ENET_EVENT_TYPE_DISCONNECT;
        handle();
        for (int n = 0; n < 4096 && state_ != State::Closed && enet_host_check_events(host_, &event) > 0; ++n)
            handle();
        if (!early && host_->totalReceivedPackets - before < kDatagramsPerService) break;
    }
    if (state_ == State::Connecting && now - startTime_ > options_.connectTimeout) {
        enet_peer_reset(peer_);
        peer_ = nullptr;
        end(DisconnectCause::ExceptionOnConnect);
    }
    if (state_ != State::Closed) enet_host_flush(host_);
}

void EnetClientTransport::onReceive(ENetPacket* packet, std::uint8_t channel) {
    const std::uint8_t* at = packet->data;
    const std::uint8_t* const end = packet->data + packet->dataLength;
    if (channel == kReliableBundleChannel || channel == kStateBundleChannel) {
        const std::uint8_t* message = nullptr;
        std::size_t size = 0;
        // A malformed rest is dropped; what came before it was whole.
        while (nextBundled(at, end, message, size)) {
            if (size > options_.maxMessageBytes) continue;
            incoming_.push_back({Incoming::Type::Message, std::make_shared<Bytes>(message, message + size),
                                 DisconnectCause::None});
        }
    } else if (packet->dataLength <= options_.maxMessageBytes) {
        incoming_.push_back(
            {Incoming::Type::Message, std::make_shared<Bytes>(at, end), DisconnectCause::None});
    }
    enet_packet_destroy(packet);
}

void EnetClientTransport::end(DisconnectCause cause) {
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    waiting_.clear();
    incoming_.push_back({Incoming::Type::Disconnected, nullptr, cause});
}

void EnetClientTransport::cut() {
    if (state_ == State::Closed || cutAt_ >= 0.0) return;
    // No disconnect leaves: the service hears nothing more and times the connection out.
    if (peer_ != nullptr) enet_peer_reset(peer_);
    peer_ = nullptr;
    waiting_.clear();
    incoming_.clear();
    cutAt_ = now_;
}

void EnetClientTransport::close() {
    if (state_ == State::Closed && peer_ == nullptr) return;
    if (peer_ != nullptr) {
        // Sent once without waiting for an answer; if it is lost the service times the connection out.
        enet_peer_disconnect_now(peer_, causeToWire(DisconnectCause::DisconnectByClientLogic));
        peer_ = nullptr;
    }
    state_ = State::Closed;
    waiting_.clear();
}

}  // namespace jelly::realtime::net
