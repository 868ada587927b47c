#pragma once

#include <netinet/in.h>

#include <deque>

#include "platform/realtime/net/frame_reader.h"
#include "platform/realtime/net/net_client_options.h"
#include "platform/realtime/net/socket_handle.h"
#include "platform/realtime/transport.h"

namespace jelly::realtime::net {

// A client's connection over TCP, every message one length-prefixed frame. The socket is non-blocking and all
// its work happens inside send() and receive().
class TcpClientTransport : public Transport {
  public:
    TcpClientTransport(const sockaddr_in& address, const NetClientOptions& options);
    ~TcpClientTransport() override;
    TcpClientTransport(const TcpClientTransport&) = delete;
    TcpClientTransport& operator=(const TcpClientTransport&) = delete;

    void send(const SharedBytes& bytes, Channel channel) override;
    bool receive(double now, Incoming& out) override;
    void close() override;
    bool isOpen() const override { return state_ != State::Closed; }
    int pollHandle() const override { return socket_.get(); }

  private:
    enum class State : std::uint8_t { Connecting, Open, Closed };

    void pump(double now);
    void finishConnect(double now);
    void readAll(double now);
    void writeOut();
    void end(DisconnectCause cause);

    NetClientOptions options_;
    SocketHandle socket_;
    State state_ = State::Connecting;
    double startTime_ = -1.0;
    double lastHeard_ = 0.0;
    double lastSent_ = 0.0;
    double now_ = 0.0;
    FrameReader reader_;
    Bytes out_;
    std::deque<Incoming> incoming_;
};

}  // namespace jelly::realtime::net
