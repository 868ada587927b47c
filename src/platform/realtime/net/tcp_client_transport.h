#pragma once

#include <deque>
#include <memory>

#include "platform/realtime/net/asio_config.h"
#include "platform/realtime/net/frame_reader.h"
#include "platform/realtime/net/net_client_options.h"
#include "platform/realtime/transport.h"

namespace jelly::realtime::net {

// A client's connection over TCP, every message one length-prefixed frame. The socket lives on an Asio
// context that the client's own calls poll (send() and receive()); nothing runs on a thread of its own.
class TcpClientTransport : public Transport {
  public:
    // `context` may be shared by many connections of one program; it is polled, never run.
    TcpClientTransport(std::shared_ptr<asio::io_context> context, const asio::ip::tcp::endpoint& service,
                       const NetClientOptions& options);
    ~TcpClientTransport() override;
    TcpClientTransport(const TcpClientTransport&) = delete;
    TcpClientTransport& operator=(const TcpClientTransport&) = delete;

    void send(const SharedBytes& bytes, Channel channel) override;
    bool receive(double now, Incoming& out) override;
    void close() override;
    bool isOpen() const override { return state_ != State::Closed; }
    int pollHandle() const override;

  private:
    enum class State : std::uint8_t { Connecting, Open, Closed };

    // The socket and whether a wait for input is pending on it. Handlers hold it weakly: once the transport
    // is gone (and so the socket is closed), their late completions find nothing and touch nothing.
    struct Stream {
        explicit Stream(asio::io_context& context) : socket(context) {}
        asio::ip::tcp::socket socket;
        bool reading = false;
    };

    void pump(double now);
    void startRead();
    void onConnected(const asio::error_code& error);
    void readAll();
    void takeFrames();
    void writeOut();
    void end(DisconnectCause cause);
    void closeStream();

    // Declared first, so that the socket closes before the context can go.
    std::shared_ptr<asio::io_context> context_;
    std::shared_ptr<Stream> stream_;
    NetClientOptions options_;
    State state_ = State::Connecting;
    // Time of the first pump, from which the connect time-out runs; negative until then.
    double startTime_ = -1.0;
    // When bytes last arrived, of whatever kind; the idle time-out runs from here.
    double lastHeard_ = 0.0;
    double lastSent_ = 0.0;
    // Time of the latest pump, for writes made from send().
    double now_ = 0.0;
    FrameReader reader_;
    // Encoded frames not yet taken by the socket, possibly starting in the middle of one.
    Bytes out_;
    std::deque<Incoming> incoming_;
};

}  // namespace jelly::realtime::net
