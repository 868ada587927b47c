#include "platform/realtime/net/tcp_client_transport.h"

#include <array>

#include "platform/realtime/net/net_address.h"
#include "platform/realtime/net/net_wire.h"

namespace jelly::realtime::net {

namespace {

// Reads taken per wake-up; the rest waits for the next, so that a fast sender cannot hold one frame for ever.
constexpr int kReadsPerWake = 64;

bool wouldBlock(const asio::error_code& error) {
    return error == asio::error::would_block || error == asio::error::try_again;
}

}  // namespace

TcpClientTransport::TcpClientTransport(std::shared_ptr<asio::io_context> context,
                                       const asio::ip::tcp::endpoint& service,
                                       const NetClientOptions& options)
    : context_(std::move(context)),
      stream_(std::make_shared<Stream>(*context_)),
      options_(options),
      reader_(options.maxMessageBytes) {
    asio::error_code error;
    stream_->socket.open(asio::ip::tcp::v4(), error);
    if (!error) keepFromChildren(stream_->socket);
    if (!error) stream_->socket.set_option(asio::ip::tcp::no_delay(true), error);
    // Writes are tried at once and the rest kept for later, never waited for.
    if (!error) stream_->socket.non_blocking(true, error);
    if (error) {
        end(DisconnectCause::ExceptionOnConnect);
        return;
    }
    stream_->socket.async_connect(service, [this, weak = std::weak_ptr<Stream>(stream_)](const auto& result) {
        if (const auto alive = weak.lock()) onConnected(result);
    });
}

TcpClientTransport::~TcpClientTransport() {
    close();
}

int TcpClientTransport::pollHandle() const {
    return stream_ ? static_cast<int>(stream_->socket.native_handle()) : -1;
}

void TcpClientTransport::send(const SharedBytes& bytes, Channel channel) {
    if (!bytes || state_ == State::Closed) return;
    // While connecting, frames only pile up here; the pump that opens the connection writes them.
    appendFrame(out_, channel == Channel::Reliable ? FrameKind::Message : FrameKind::State, bytes->data(),
                bytes->size());
    if (state_ == State::Open) writeOut();
}

bool TcpClientTransport::receive(double now, Incoming& out) {
    if (incoming_.empty()) pump(now);
    if (incoming_.empty()) return false;
    out = std::move(incoming_.front());
    incoming_.pop_front();
    return true;
}

void TcpClientTransport::pump(double now) {
    now_ = now;
    if (startTime_ < 0.0) startTime_ = now;
    if (state_ != State::Closed) {
        // A context with nothing pending stops itself; a connection opened after that needs it running again.
        if (context_->stopped()) context_->restart();
        context_->poll();
    }
    if (state_ == State::Connecting && now - startTime_ > options_.connectTimeout)
        end(DisconnectCause::ExceptionOnConnect);
    if (state_ != State::Open) return;
    if (!stream_->reading) readAll();
    if (state_ != State::Open) return;
    if (now - lastHeard_ > options_.idleTimeout) {
        end(DisconnectCause::ClientTimeout);
        return;
    }
    if (out_.empty() && now - lastSent_ >= options_.keepAliveInterval)
        appendFrame(out_, FrameKind::Ping, nullptr, 0);
    writeOut();
}

void TcpClientTransport::onConnected(const asio::error_code& error) {
    if (state_ != State::Connecting) return;
    if (error) {
        end(DisconnectCause::ExceptionOnConnect);
        return;
    }
    state_ = State::Open;
    lastHeard_ = now_;
    lastSent_ = now_;
    startRead();
}

void TcpClientTransport::startRead() {
    stream_->reading = true;
    // Readiness only, and the bytes are left in the socket for this connection's own pump: another
    // connection's poll of the shared context may run this handler, and a caller that waits on the socket
    // (pollHandle) must still see them there.
    stream_->socket.async_wait(asio::socket_base::wait_read,
                               [weak = std::weak_ptr<Stream>(stream_)](const auto&) {
                                   if (const auto alive = weak.lock()) alive->reading = false;
                               });
}

void TcpClientTransport::readAll() {
    if (state_ != State::Open) return;
    std::array<std::uint8_t, 16384> chunk{};
    bool ended = false;
    bool empty = false;
    for (int n = 0; n < kReadsPerWake && !ended && !empty; ++n) {
        asio::error_code error;
        const std::size_t got = stream_->socket.read_some(asio::buffer(chunk), error);
        if (got > 0) {
            lastHeard_ = now_;
            reader_.feed(chunk.data(), got);
        }
        if (error == asio::error::interrupted) continue;
        empty = wouldBlock(error);
        ended = error && !empty;
    }
    takeFrames();
    if (state_ != State::Open) return;
    // A closed stream without a disconnect frame: the service went away without saying why.
    if (ended) {
        end(DisconnectCause::Exception);
        return;
    }
    // The socket tells of new bytes, not of bytes left: it is armed again only once emptied, and the rest of
    // a fast sender's bytes is read at the next pump.
    if (empty) startRead();
}

void TcpClientTransport::takeFrames() {
    FrameKind kind = FrameKind::Ping;
    Bytes payload;
    while (state_ == State::Open) {
        const auto result = reader_.next(kind, payload);
        if (result == FrameReader::Result::NeedMore) break;
        if (result != FrameReader::Result::Frame) {
            end(DisconnectCause::Exception);
            return;
        }
        if (kind == FrameKind::Message || kind == FrameKind::State) {
            incoming_.push_back({Incoming::Type::Message, std::make_shared<Bytes>(std::move(payload)),
                                 DisconnectCause::None});
            payload = Bytes{};
        } else if (kind == FrameKind::Disconnect) {
            end(causeFromWire(payload.empty() ? 0 : payload[0], DisconnectCause::DisconnectByServerLogic));
            return;
        }
    }
}

void TcpClientTransport::writeOut() {
    std::size_t written = 0;
    while (written < out_.size()) {
        asio::error_code error;
        const std::size_t sent =
            stream_->socket.write_some(asio::buffer(out_.data() + written, out_.size() - written), error);
        written += sent;
        if (!error) continue;
        if (error == asio::error::interrupted) continue;
        if (wouldBlock(error)) break;
        out_.clear();
        end(DisconnectCause::Exception);
        return;
    }
    if (written > 0) lastSent_ = now_;
    out_.erase(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(written));
}

void TcpClientTransport::end(DisconnectCause cause) {
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    out_.clear();
    closeStream();
    incoming_.push_back({Incoming::Type::Disconnected, nullptr, cause});
}

void TcpClientTransport::closeStream() {
    // Pending operations complete as cancelled at the context's next poll, and find the stream gone.
    stream_.reset();
}

void TcpClientTransport::close() {
    if (state_ == State::Open) {
        const std::uint8_t cause =
            static_cast<std::uint8_t>(causeToWire(DisconnectCause::DisconnectByClientLogic));
        appendFrame(out_, FrameKind::Disconnect, &cause, 1);
        writeOut();
    }
    state_ = State::Closed;
    out_.clear();
    closeStream();
}

}  // namespace jelly::realtime::net
