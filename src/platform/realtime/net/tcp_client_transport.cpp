/*
 * Carries messages over one non-blocking TCP socket, driven by the caller's polling. send()
 * appends frames to out_, and receive() hands out queued events, pumping the socket only when the
 * queue is empty. A pump finishes the connect, reads and cuts frames, checks the timers and writes
 * what is left. Failures go through end(), which queues a Disconnected event behind the messages
 * already received, so receive() must be called regularly even by a caller that only sends.
 */
#include "platform/realtime/net/tcp_client_transport.h"

#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>

#include "platform/realtime/net/net_wire.h"

namespace jelly::realtime::net {

TcpClientTransport::TcpClientTransport(const sockaddr_in& address, const NetClientOptions& options)
    : options_(options),
      socket_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)),
      reader_(options.maxMessageBytes) {
    if (!socket_.valid()) {
        end(DisconnectCause::ExceptionOnConnect);
        return;
    }
    // Small frames leave at once instead of waiting to be merged with later ones.
    const int one = 1;
    ::setsockopt(socket_.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const int rc = ::connect(socket_.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // EINPROGRESS is the normal answer of a non-blocking connect; finishConnect() learns the
    // outcome later.
    if (rc != 0 && errno != EINPROGRESS) end(DisconnectCause::ExceptionOnConnect);
}

TcpClientTransport::~TcpClientTransport() {
    close();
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
    // The constructor is given no time, so the connect time-out counts from the first pump.
    if (startTime_ < 0.0) startTime_ = now;
    if (state_ == State::Connecting) finishConnect(now);
    if (state_ != State::Open) return;
    readAll(now);
    if (state_ != State::Open) return;
    // Checked after reading, so bytes already waiting in the socket count as a sign of life.
    if (now - lastHeard_ > options_.idleTimeout) {
        end(DisconnectCause::ClientTimeout);
        return;
    }
    // Bytes still waiting to go out serve as the keep-alive themselves.
    if (out_.empty() && now - lastSent_ >= options_.keepAliveInterval)
        appendFrame(out_, FrameKind::Ping, nullptr, 0);
    writeOut();
}

void TcpClientTransport::finishConnect(double now) {
    pollfd p{socket_.get(), POLLOUT, 0};
    // Polls without waiting. A failed connect makes the socket ready too, so SO_ERROR has to tell
    // success from failure.
    if (::poll(&p, 1, 0) > 0) {
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(socket_.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            end(DisconnectCause::ExceptionOnConnect);
            return;
        }
        state_ = State::Open;
        lastHeard_ = now;
        lastSent_ = now;
        return;
    }
    if (now - startTime_ > options_.connectTimeout) end(DisconnectCause::ExceptionOnConnect);
}

void TcpClientTransport::readAll(double now) {
    std::array<std::uint8_t, 16384> chunk{};
    bool ended = false;
    // Bounded per call, so that a fast sender cannot hold one frame for ever.
    for (int n = 0; n < 64; ++n) {
        const ssize_t got = ::recv(socket_.get(), chunk.data(), chunk.size(), 0);
        if (got > 0) {
            lastHeard_ = now;
            reader_.feed(chunk.data(), static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (got < 0 && errno == EINTR) continue;
        // The peer closed the stream or the read failed. Whole frames received before that are
        // still taken below, and a disconnect frame among them gives the better cause.
        ended = true;
        break;
    }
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
    // A closed stream without a disconnect frame: the service went away without saying why.
    if (ended) end(DisconnectCause::Exception);
}

// Writes as much as the socket takes now; the unsent tail moves to the front of out_ for the next
// call.
void TcpClientTransport::writeOut() {
    std::size_t written = 0;
    while (written < out_.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE, which would by default end the process.
        const ssize_t sent =
            ::send(socket_.get(), out_.data() + written, out_.size() - written, MSG_NOSIGNAL);
        if (sent > 0) {
            written += static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        out_.clear();
        end(DisconnectCause::Exception);
        return;
    }
    // send() is given no time, so the time of the latest pump stands in.
    if (written > 0) lastSent_ = now_;
    out_.erase(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(written));
}

void TcpClientTransport::end(DisconnectCause cause) {
    // Only the first cause is reported; later calls find the state closed.
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    out_.clear();
    socket_.reset();
    incoming_.push_back({Incoming::Type::Disconnected, nullptr, cause});
}

// Makes one attempt to say goodbye when open, and drops what the socket does not take. Unlike
// end(), it queues no event of its own.
void TcpClientTransport::close() {
    if (state_ == State::Open) {
        const std::uint8_t cause =
            static_cast<std::uint8_t>(causeToWire(DisconnectCause::DisconnectByClientLogic));
        appendFrame(out_, FrameKind::Disconnect, &cause, 1);
        writeOut();
    }
    state_ = State::Closed;
    out_.clear();
    socket_.reset();
}

}  // namespace jelly::realtime::net
