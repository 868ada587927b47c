#include "server/net/tcp_server_transport.h"

#include <algorithm>

#include "platform/realtime/net/net_address.h"

namespace jelly::server::net {

using realtime::Channel;
using realtime::DisconnectCause;
using realtime::net::FrameKind;
using realtime::net::FrameReader;

namespace {

// How long a dropped connection is drained before its socket is closed regardless.
constexpr double kClosingSeconds = 2.0;
// Reads per connection and wake-up, and accepts per pump: the rest waits for the next pump, so that one fast
// sender (or a storm of connections) cannot starve the others.
constexpr int kReadsPerWake = 16;
constexpr int kAcceptsPerPump = 256;

// Writes as much of [data, data + size) as the socket takes now and returns the count; `broken` tells a
// connection that can take nothing more (the next read notices its end) from a full buffer.
std::size_t writeNow(asio::ip::tcp::socket& socket, const std::uint8_t* data, std::size_t size,
                     bool& broken) {
    std::size_t written = 0;
    broken = false;
    while (written < size) {
        asio::error_code error;
        written += socket.write_some(asio::buffer(data + written, size - written), error);
        if (error == asio::error::interrupted) continue;
        if (error == asio::error::would_block || error == asio::error::try_again) break;
        if (error) {
            broken = true;
            break;
        }
    }
    return written;
}

}  // namespace

TcpServerTransport::TcpServerTransport(asio::io_context& context, const NetLimits& limits,
                                       NetCounters& counters, AddressCounts& addresses)
    : context_(context), limits_(limits), counters_(counters), addresses_(addresses) {}

TcpServerTransport::~TcpServerTransport() = default;

bool TcpServerTransport::listen(const std::string& host, std::uint16_t port, std::string& error) {
    asio::ip::address_v4 address;
    if (!realtime::net::resolveIpv4(host, address)) {
        error = "cannot resolve " + host;
        return false;
    }
    auto listener = std::make_shared<Listener>(context_);
    asio::ip::tcp::acceptor& acceptor = listener->acceptor;
    asio::error_code failed;
    acceptor.open(asio::ip::tcp::v4(), failed);
    if (!failed) realtime::net::keepFromChildren(acceptor);
    if (!failed) acceptor.set_option(asio::socket_base::reuse_address(true), failed);
    if (!failed) acceptor.bind(asio::ip::tcp::endpoint(address, port), failed);
    if (!failed) acceptor.listen(1024, failed);
    if (!failed) acceptor.non_blocking(true, failed);
    const auto bound = failed ? asio::ip::tcp::endpoint() : acceptor.local_endpoint(failed);
    if (failed) {
        error = "cannot bind TCP port " + std::to_string(port);
        return false;
    }
    port_ = bound.port();
    listener_ = std::move(listener);
    startAccept();
    return true;
}

// Called repeatedly with one `now`, it reads the sockets once and then returns false when the
// queue is empty, so a draining loop ends even while clients keep sending. Events that a drop in
// send() adds are still handed out.
bool TcpServerTransport::receive(double now, ServerIncoming& out) {
    // Kept for writeOut() and drop(), which get no time of their own.
    now_ = now;
    if (incoming_.empty() && now != lastPump_) {
        lastPump_ = now;
        pump(now);
    }
    if (incoming_.empty()) return false;
    out = std::move(incoming_.front());
    incoming_.pop_front();
    return true;
}

void TcpServerTransport::pump(double now) {
    if (!listener_) return;
    acceptsThisPump_ = 0;
    std::vector<ConnectionId> paused = std::move(paused_);
    paused_.clear();
    for (const ConnectionId id : paused) {
        const auto it = connections_.find(id);
        if (it != connections_.end() && !it->second.stream->reading) readFrom(id, it->second.stream, {}, 0);
    }
    if (!listener_->accepting) startAccept();
    // The server's wait may have found the context out of work, which stops it.
    if (context_.stopped()) context_.restart();
    context_.poll();
    std::vector<asio::ip::tcp::socket> accepted = std::move(accepted_);
    accepted_.clear();
    for (auto& socket : accepted) admit(std::move(socket), now);
    std::vector<ConnectionId> arrived = std::move(arrived_);
    arrived_.clear();
    for (const ConnectionId id : arrived) {
        const auto it = connections_.find(id);
        if (it == connections_.end()) continue;
        Connection& connection = it->second;
        connection.arrived = false;
        if (connection.heard) connection.guard.heard(now);
        connection.heard = false;
        takeFrames(id, connection, now, connection.ended);
    }
    releaseHeld(now);
    if (now >= nextTimerCheck_) {
        nextTimerCheck_ = now + 0.25;
        checkTimers(now);
    }
    drainClosing(now);
}

// An id leaves the list once its backlog is empty or its connection is gone. readFrom() adds it
// again when the next message is held, so an id left here with an empty backlog would end up
// listed twice.
void TcpServerTransport::releaseHeld(double now) {
    std::erase_if(backlogged_, [&](ConnectionId id) {
        const auto it = connections_.find(id);
        if (it == connections_.end()) return true;
        Connection& connection = it->second;
        counters_.released += connection.backlog.release(connection.guard, now, [&](realtime::SharedBytes b) {
            ++counters_.messagesIn;
            incoming_.push_back({ServerIncoming::Type::Message, id, std::move(b), DisconnectCause::None});
        });
        return connection.backlog.empty();
    });
}

void TcpServerTransport::drainClosing(double now) {
    // Their reads discard what arrives and mark the end; the ones still open after a while are closed anyway.
    std::erase_if(closing_, [&](const auto& entry) { return entry.first->drained || now > entry.second; });
}

void TcpServerTransport::startAccept() {
    listener_->accepting = true;
    listener_->acceptor.async_accept(listener_->peer,
                                     [this, weak = std::weak_ptr<Listener>(listener_)](const auto& error) {
                                         if (const auto alive = weak.lock()) onAccepted(error);
                                     });
}

void TcpServerTransport::onAccepted(const asio::error_code& error) {
    listener_->accepting = false;
    if (error == asio::error::operation_aborted) return;
    // Admitted by the pump at its own time, like the bytes that arrive.
    if (!error) accepted_.push_back(std::move(listener_->peer));
    listener_->peer = asio::ip::tcp::socket(context_);
    if (++acceptsThisPump_ < kAcceptsPerPump) startAccept();
}

void TcpServerTransport::admit(asio::ip::tcp::socket socket, double now) {
    asio::error_code error;
    const auto peer = socket.remote_endpoint(error);
    if (error) return;
    realtime::net::keepFromChildren(socket);
    socket.non_blocking(true, error);
    const std::uint32_t address = realtime::net::networkOrder(peer.address().to_v4());
    const bool full = counters_.clients >= limits_.maxClients;
    if (full || !addresses_.open(address)) {
        counters_.drop(full ? DropReason::ServerFull : DropReason::AddressFull);
        realtime::Bytes farewell;
        const auto cause =
            static_cast<std::uint8_t>(realtime::net::causeToWire(DisconnectCause::MaxCcuReached));
        realtime::net::appendFrame(farewell, FrameKind::Disconnect, &cause, 1);
        bool broken = false;
        writeNow(socket, farewell.data(), farewell.size(), broken);
        return;
    }
    socket.set_option(asio::ip::tcp::no_delay(true), error);
    const ConnectionId id = nextId_++;
    auto stream = std::make_shared<Stream>(context_);
    stream->socket = std::move(socket);
    connections_.emplace(id, Connection{id,
                                        stream,
                                        FrameReader(limits_.maxMessageBytes),
                                        ConnectionGuard(limits_, now),
                                        {},
                                        now,
                                        false,
                                        address,
                                        {},
                                        false,
                                        false,
                                        false});
    ++counters_.clients;
    incoming_.push_back({ServerIncoming::Type::Connected, id, nullptr, DisconnectCause::None});
    startRead(id, stream);
}

void TcpServerTransport::startRead(ConnectionId id, const std::shared_ptr<Stream>& stream) {
    stream->reading = true;
    // A read, not a wait for readiness: Asio arms a read again without a system call once the last one took
    // all there was, where each wait would cost one.
    stream->socket.async_read_some(
        asio::buffer(stream->first),
        [this, id, weak = std::weak_ptr<Stream>(stream)](const asio::error_code& error, std::size_t got) {
            const auto alive = weak.lock();
            if (!alive) return;
            alive->reading = false;
            if (error != asio::error::operation_aborted) readFrom(id, alive, error, got);
        });
}

void TcpServerTransport::readFrom(ConnectionId id, const std::shared_ptr<Stream>& stream,
                                  const asio::error_code& firstError, std::size_t firstGot) {
    const auto it = connections_.find(id);
    Connection* connection = it != connections_.end() && it->second.stream == stream ? &it->second : nullptr;
    // A dropped connection's stream is read too, and what still arrives discarded, until the client closes.
    if (!connection && !stream->closing) return;
    const auto take = [&](const std::uint8_t* data, std::size_t got) {
        if (got == 0 || !connection) return;
        connection->reader.feed(data, got);
        counters_.bytesIn += got;
        connection->heard = true;
    };
    take(stream->first.data(), firstGot);
    bool ended = static_cast<bool>(firstError);
    // A read that filled the small buffer may have left more: the rest goes through the transport's one big
    // buffer, until the socket is empty or this wake-up's share is used.
    bool empty = !ended && firstGot < stream->first.size();
    for (int n = 0; n < kReadsPerWake && !ended && !empty; ++n) {
        asio::error_code error;
        take(chunk_.data(), stream->socket.read_some(asio::buffer(chunk_), error));
        if (error == asio::error::interrupted) continue;
        empty = error == asio::error::would_block || error == asio::error::try_again;
        ended = error && !empty;
    }
    if (!connection) {
        if (ended) {
            stream->drained = true;
        } else {
            startRead(id, stream);
        }
        return;
    }
    // The frames wait in the reader for the pump, which takes them at its own time: a wake-up may also come
    // while the server waits, between rounds.
    if (ended) connection->ended = true;
    if (!connection->arrived) {
        connection->arrived = true;
        arrived_.push_back(id);
    }
    if (ended) return;
    if (empty) {
        startRead(id, stream);
    } else {
        // The rest of a fast sender's bytes is read at the next pump.
        paused_.push_back(id);
    }
}

void TcpServerTransport::takeFrames(ConnectionId id, Connection& connection, double now, bool ended) {
    FrameKind kind = FrameKind::Ping;
    realtime::Bytes payload;
    for (;;) {
        const auto result = connection.reader.next(kind, payload);
        if (result == FrameReader::Result::NeedMore) break;
        if (result != FrameReader::Result::Frame) {
            // The stream cannot be trusted past a bad header: count it and end the connection.
            counters_.drop(result == FrameReader::Result::Oversized ? DropReason::Oversized
                                                                    : DropReason::BadFrame);
            drop(id, DisconnectCause::DisconnectByServerLogic);
            return;
        }
        if (kind == FrameKind::Ping) continue;
        if (kind == FrameKind::Disconnect) {
            drop(id, DisconnectCause::DisconnectByClientLogic);
            return;
        }
        if (kind == FrameKind::State) {
            const auto verdict = connection.guard.admit(now);
            if (verdict != ConnectionGuard::Verdict::Accept) {
                counters_.drop(DropReason::RateLimited);
                if (verdict == ConnectionGuard::Verdict::Flooding) {
                    counters_.drop(DropReason::Flooding);
                    drop(id, DisconnectCause::DisconnectByOperationLimit);
                    return;
                }
                continue;
            }
        }
        realtime::SharedBytes bytes = std::make_shared<realtime::Bytes>(std::move(payload));
        payload = realtime::Bytes{};
        if (kind != FrameKind::State) {
            // A reliable message over the rate waits for its turn; only a client past the backlog's bound is
            // ended.
            const bool wasEmpty = connection.backlog.empty();
            const auto arrival = connection.backlog.arrive(connection.guard, limits_, now, bytes);
            if (arrival == ReliableBacklog::Result::Overflow) {
                counters_.drop(DropReason::RateLimited);
                counters_.drop(DropReason::Flooding);
                drop(id, DisconnectCause::DisconnectByOperationLimit);
                return;
            }
            if (arrival == ReliableBacklog::Result::Held) {
                counters_.drop(DropReason::RateLimited);
                ++counters_.held;
                if (wasEmpty) backlogged_.push_back(id);
                continue;
            }
        }
        ++counters_.messagesIn;
        incoming_.push_back({ServerIncoming::Type::Message, id, std::move(bytes), DisconnectCause::None});
    }
    // Bytes left over are a frame begun but not finished: it must finish within the frame timeout.
    if (connection.reader.buffered() > 0) {
        connection.guard.frameStarted(now);
    } else {
        connection.guard.frameFinished();
    }
    if (ended) drop(id, DisconnectCause::DisconnectByClientLogic);
}

void TcpServerTransport::send(ConnectionId connection, const realtime::SharedBytes& bytes, Channel channel) {
    const auto it = connections_.find(connection);
    if (it == connections_.end() || !bytes) return;
    if (it->second.out.size() + bytes->size() > limits_.maxQueuedBytes) {
        counters_.drop(DropReason::SlowReader);
        // State is allowed to be lost; a reliable message is not, so the connection cannot go on without it.
        if (channel == Channel::Reliable) drop(connection, DisconnectCause::DisconnectByServerLogic);
        return;
    }
    queue(connection, it->second, channel == Channel::Reliable ? FrameKind::Message : FrameKind::State,
          bytes.get());
    ++counters_.messagesOut;
    counters_.bytesOut += bytes->size();
}

// The dirty flag keeps an id from being listed twice, so many messages in one round cost one
// writeOut() at the flush.
void TcpServerTransport::queue(ConnectionId id, Connection& connection, FrameKind kind,
                               const realtime::Bytes* payload) {
    realtime::net::appendFrame(connection.out, kind, payload ? payload->data() : nullptr,
                               payload ? payload->size() : 0);
    if (!connection.dirty) {
        connection.dirty = true;
        dirty_.push_back(id);
    }
}

// Ids of connections dropped since are skipped. Bytes a socket does not take are not listed again:
// writeOut() asks epoll for a writable event and pump() finishes them.
void TcpServerTransport::flush() {
    for (const ConnectionId id : dirty_) {
        const auto it = connections_.find(id);
        if (it == connections_.end()) continue;
        it->second.dirty = false;
        writeOut(it->second);
    }
    dirty_.clear();
}

void TcpServerTransport::writeOut(Connection& connection) {
    Stream& stream = *connection.stream;
    // A socket whose buffer was full is written when it says it has room.
    if (stream.waitingWritable || connection.out.empty()) return;
    bool broken = false;
    const std::size_t written = writeNow(stream.socket, connection.out.data(), connection.out.size(), broken);
    if (written > 0) connection.lastSent = now_;
    connection.out.erase(connection.out.begin(),
                         connection.out.begin() + static_cast<std::ptrdiff_t>(written));
    // Waiting for room on a broken connection would wake at once, for ever; its read ends it instead.
    if (broken) connection.out.clear();
    if (connection.out.empty()) return;
    stream.waitingWritable = true;
    stream.socket.async_wait(
        asio::socket_base::wait_write,
        [this, id = connection.id, weak = std::weak_ptr<Stream>(connection.stream)](const auto&) {
            const auto alive = weak.lock();
            if (!alive) return;
            alive->waitingWritable = false;
            const auto it = connections_.find(id);
            if (it != connections_.end() && it->second.stream == alive) writeOut(it->second);
        });
}

void TcpServerTransport::checkTimers(double now) {
    // Collected first, because drop() erases from `connections_`, which the loop is walking.
    std::vector<std::pair<ConnectionId, DropReason>> expired;
    for (auto& [id, connection] : connections_) {
        if (connection.guard.connectExpired(now)) {
            expired.emplace_back(id, DropReason::ConnectTimeout);
        } else if (connection.guard.frameExpired(now)) {
            expired.emplace_back(id, DropReason::SlowFrame);
        } else if (connection.guard.idleExpired(now)) {
            expired.emplace_back(id, DropReason::IdleTimeout);
        } else if (connection.out.empty() && now - connection.lastSent >= limits_.keepAliveInterval) {
            // A ping goes out only on a quiet connection with nothing queued; it leaves at the
            // next flush().
            queue(id, connection, FrameKind::Ping, nullptr);
        }
    }
    for (const auto& [id, reason] : expired) {
        counters_.drop(reason);
        drop(id, DisconnectCause::ServerTimeout);
    }
}

std::string TcpServerTransport::addressOf(ConnectionId id) const {
    const auto it = connections_.find(id);
    return it == connections_.end() ? std::string() : addressText(it->second.address);
}

void TcpServerTransport::disconnect(ConnectionId connection, DisconnectCause cause) {
    drop(connection, cause);
}

void TcpServerTransport::drop(ConnectionId id, DisconnectCause cause) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) return;
    Connection& connection = it->second;
    const auto wire = static_cast<std::uint8_t>(realtime::net::causeToWire(cause));
    realtime::net::appendFrame(connection.out, FrameKind::Disconnect, &wire, 1);
    // The farewell goes now or never: what a full buffer does not take is lost with the connection.
    const std::shared_ptr<Stream> stream = connection.stream;
    bool broken = false;
    writeNow(stream->socket, connection.out.data(), connection.out.size(), broken);
    asio::error_code ignored;
    stream->socket.shutdown(asio::socket_base::shutdown_send, ignored);
    stream->closing = true;
    if (!stream->reading) startRead(id, stream);
    closing_.emplace_back(stream, now_ + kClosingSeconds);
    addresses_.close(connection.address);
    connections_.erase(it);
    --counters_.clients;
    incoming_.push_back({ServerIncoming::Type::Disconnected, id, nullptr, cause});
}

void TcpServerTransport::disconnectAll(DisconnectCause cause) {
    std::vector<ConnectionId> ids;
    for (const auto& entry : connections_) ids.push_back(entry.first);
    for (const ConnectionId id : ids) drop(id, cause);
    // The events queued so far, with the Disconnected ones just added, are discarded, so receive()
    // reports none of them.
    incoming_.clear();
}

}  // namespace jelly::server::net
