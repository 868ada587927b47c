#pragma once

#include <array>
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

    // The socket and what its pending operations write into. Handlers hold it weakly: once the transport
    // is gone (and so the socket is closed), their late completions find nothing and touch nothing.
    struct Stream {
        explicit Stream(asio::io_context& context) : socket(context) {}
        asio::ip::tcp::socket socket;
        std::array<std::uint8_t, 16384> chunk{};
        bool reading = false;
    };

    void pump(double now);
    void startRead();
    void onConnected(const asio::error_code& error);
    void onRead(const asio::error_code& error, std::size_t got);
    void takeFrames();
    void writeOut();
    void end(DisconnectCause cause);
    void closeStream();

    // Declared first, so that the socket closes before the context can go.
    std::shared_ptr<asio::io_context> context_;
    std::shared_ptr<Stream> stream_;
    NetClientOptions options_;
    State state_ = State::Connecting;
    double startTime_ = -1.0;
    double lastHeard_ = 0.0;
    double lastSent_ = 0.0;
    double now_ = 0.0;
    // Reads completed in this pump, bounded so that a fast sender cannot hold one frame for ever.
    int readsThisPump_ = 0;
    // The stream ended (or failed) without a disconnect frame, once the frames before the end are taken.
    bool streamEnded_ = false;
    bool connectFailed_ = false;
    FrameReader reader_;
    Bytes out_;
    std::deque<Incoming> incoming_;
};

}  // namespace jelly::realtime::net
