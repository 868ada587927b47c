#pragma once

#include <enet/enet.h>

#include <deque>
#include <utility>
#include <vector>

#include "platform/realtime/net/net_client_options.h"
#include "platform/realtime/transport.h"

namespace jelly::realtime::net {

// A client's connection over ENet (UDP). All socket work happens inside flush() and receive(); messages sent
// while the connection is being established wait and go out once it is.
class EnetClientTransport : public Transport {
  public:
    EnetClientTransport(const ENetAddress& address, const NetClientOptions& options);
    ~EnetClientTransport() override;
    EnetClientTransport(const EnetClientTransport&) = delete;
    EnetClientTransport& operator=(const EnetClientTransport&) = delete;

    void send(const SharedBytes& bytes, Channel channel) override;
    void flush() override;
    bool receive(double now, Incoming& out) override;
    void close() override;
    void cut() override;
    bool isOpen() const override { return state_ != State::Closed && cutAt_ < 0.0; }
    int pollHandle() const override { return host_ == nullptr ? -1 : static_cast<int>(host_->socket); }

  private:
    enum class State : std::uint8_t { Connecting, Open, Closed };

    void pump(double now);
    void sendNow(const SharedBytes& bytes, Channel channel);
    void onReceive(ENetPacket* packet, std::uint8_t channel);
    void end(DisconnectCause cause);

    NetClientOptions options_;
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    State state_ = State::Connecting;
    double startTime_ = -1.0;
    // The client's time at the latest receive, and when the connection was cut (negative while not).
    double now_ = 0.0;
    double cutAt_ = -1.0;
    std::vector<std::pair<SharedBytes, Channel>> waiting_;
    std::deque<Incoming> incoming_;
};

}  // namespace jelly::realtime::net
