/*
 * Serves clients over non-blocking TCP sockets in one epoll set. receive() reads the sockets
 * through pump() when its queue is empty, turns frames into events in `incoming_` and hands them
 * out one by one; send() only appends a frame to the connection's buffer, which flush() or a later
 * writable event writes. A connection that was accepted and registered ends in drop(), which says
 * farewell, moves the socket to `closing_` and queues a Disconnected event. listen() has to
 * succeed first, since without a listener pump() does nothing.
 */
#include "server/net/tcp_server_transport.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/realtime/net/net_address.h"

namespace jelly::server::net {

using realtime::Channel;
using realtime::DisconnectCause;
using realtime::net::FrameKind;
using realtime::net::FrameReader;
using realtime::net::SocketHandle;

namespace {

// The epoll key of the listening socket; connections use their id, which starts at 1.
constexpr std::uint64_t kListenerKey = 0;
// How long a dropped connection is drained before its socket is closed regardless.
constexpr double kClosingSeconds = 2.0;

}  // namespace

// The three references are kept, not copied, so their objects must outlive the transport. A failed
// epoll_create1 shows up only in listen().
TcpServerTransport::TcpServerTransport(const NetLimits& limits, NetCounters& counters,
                                       AddressCounts& addresses)
    : limits_(limits), counters_(counters), addresses_(addresses), epoll_(::epoll_create1(EPOLL_CLOEXEC)) {}

TcpServerTransport::~TcpServerTransport() = default;

bool TcpServerTransport::listen(const std::string& host, std::uint16_t port, std::string& error) {
    sockaddr_in address{};
    if (!realtime::net::resolveIpv4(host, port, address)) {
        error = "cannot resolve " + host;
        return false;
    }
    SocketHandle socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const int one = 1;
    ::setsockopt(socket.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // One check covers the socket, the epoll set, bind and listen; on failure `listener_` stays as
    // it was, so without an earlier success pump() keeps returning at once.
    if (!socket.valid() || !epoll_.valid() ||
        ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket.get(), 1024) != 0) {
        error = "cannot bind TCP port " + std::to_string(port);
        return false;
    }
    // Asked back from the kernel, because with port 0 only it knows the number it picked.
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    ::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&bound), &length);
    port_ = ntohs(bound.sin_port);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = kListenerKey;
    ::epoll_ctl(epoll_.get(), EPOLL_CTL_ADD, socket.get(), &event);
    listener_ = std::move(socket);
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
    if (!listener_.valid()) return;
    std::array<epoll_event, 512> events{};
    // A full batch of 512 may leave more sockets ready, so it asks again, at most 16 times; a
    // shorter batch means nothing else was waiting. What remains is reported again in the next
    // pump, since the set is level-triggered.
    for (int round = 0; round < 16; ++round) {
        const int ready = ::epoll_wait(epoll_.get(), events.data(), static_cast<int>(events.size()), 0);
        if (ready <= 0) break;
        for (std::size_t n = 0; n < static_cast<std::size_t>(ready); ++n) {
            const std::uint64_t key = events[n].data.u64;
            if (key == kListenerKey) {
                acceptAll(now);
                continue;
            }
            const auto it = connections_.find(static_cast<ConnectionId>(key));
            if (it == connections_.end()) continue;
            // Writing comes first: readFrom() can drop the connection, and `it` would then point
            // at an erased entry.
            if ((events[n].events & EPOLLOUT) != 0) writeOut(it->second);
            if ((events[n].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) != 0)
                readFrom(it->first, it->second, now);
        }
        if (ready < static_cast<int>(events.size())) break;
    }
    // Runs even when no socket was ready, because held messages wait for time to pass and not for
    // new bytes.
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

// Reads at most 16 x 4096 = 65536 bytes per socket and call. No data yet keeps the socket until
// its deadline; an end of stream or a real error lets it go at once.
void TcpServerTransport::drainClosing(double now) {
    std::array<std::uint8_t, 4096> sink{};
    std::erase_if(closing_, [&](auto& entry) {
        for (int n = 0; n < 16; ++n) {
            const ssize_t got = ::recv(entry.first.get(), sink.data(), sink.size(), 0);
            if (got > 0) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
            return true;
        }
        return now > entry.second;
    });
}

// Takes at most 256 connections per call; the rest stay in the kernel's queue and make the
// listener readable again.
void TcpServerTransport::acceptAll(double now) {
    for (int n = 0; n < 256; ++n) {
        sockaddr_in peer{};
        socklen_t peerLength = sizeof peer;
        SocketHandle socket(::accept4(listener_.get(), reinterpret_cast<sockaddr*>(&peer), &peerLength,
                                      SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!socket.valid()) return;
        const bool full = counters_.clients >= limits_.maxClients;
        // When the server is full, addresses_.open() is not reached, so no slot is taken that
        // would need giving back. A refused client gets no id and no Connected event, just one
        // attempt to send the farewell before its socket closes.
        if (full || !addresses_.open(peer.sin_addr.s_addr)) {
            counters_.drop(full ? DropReason::ServerFull : DropReason::AddressFull);
            realtime::Bytes farewell;
            const auto cause =
                static_cast<std::uint8_t>(realtime::net::causeToWire(DisconnectCause::MaxCcuReached));
            realtime::net::appendFrame(farewell, FrameKind::Disconnect, &cause, 1);
            [[maybe_unused]] const ssize_t sent =
                ::send(socket.get(), farewell.data(), farewell.size(), MSG_NOSIGNAL);
            continue;
        }
        const int one = 1;
        ::setsockopt(socket.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        const ConnectionId id = nextId_++;
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.u64 = id;
        if (::epoll_ctl(epoll_.get(), EPOLL_CTL_ADD, socket.get(), &event) != 0) {
            addresses_.close(peer.sin_addr.s_addr);
            continue;
        }
        connections_.emplace(id, Connection{id,
                                            std::move(socket),
                                            FrameReader(limits_.maxMessageBytes),
                                            ConnectionGuard(limits_, now),
                                            {},
                                            now,
                                            false,
                                            false,
                                            peer.sin_addr.s_addr,
                                            {}});
        ++counters_.clients;
        incoming_.push_back({ServerIncoming::Type::Connected, id, nullptr, DisconnectCause::None});
    }
}

void TcpServerTransport::readFrom(ConnectionId id, Connection& connection, double now) {
    std::array<std::uint8_t, 16384> chunk{};
    // The end of the stream is just noted, so that whole frames read before it are still handed on
    // and the Disconnected event comes after them.
    bool ended = false;
    // Bounded per round, so that one fast sender cannot starve the others.
    for (int n = 0; n < 16; ++n) {
        const ssize_t got = ::recv(connection.socket.get(), chunk.data(), chunk.size(), 0);
        if (got > 0) {
            connection.guard.heard(now);
            connection.reader.feed(chunk.data(), static_cast<std::size_t>(got));
            counters_.bytesIn += static_cast<std::uint64_t>(got);
            // Whole frames are taken as they come, so the buffer never holds much more than one message.
            if (connection.reader.buffered() > limits_.maxMessageBytes + 64 * 1024) break;
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        ended = true;
        break;
    }
    FrameKind kind = FrameKind::Ping;
    realtime::Bytes payload;
    for (;;) {
        const auto result = connection.reader.next(kind, payload);
        if (result == FrameReader::Result::NeedMore) break;
        if (result != FrameReader::Result::Frame) {
            // The stream cannot be trusted past a bad header: count it and end the connection.
            counters_.drop(result == FrameReader::Result::Oversized ? DropReason::Oversized
                                                                    : DropReason::BadFrame);
            // drop() erases the connection, so `connection` is dead from here on and the return
            // has to follow at once.
            drop(id, DisconnectCause::DisconnectByServerLogic);
            return;
        }
        if (kind == FrameKind::Ping) continue;
        if (kind == FrameKind::Disconnect) {
            drop(id, DisconnectCause::DisconnectByClientLogic);
            return;
        }
        // State may be lost, so over the rate it is discarded and not held; a flooding verdict
        // ends the connection and counts under both reasons.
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
                // Listed with the first held message only, which keeps an id from appearing twice
                // in `backlogged_`.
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
    std::size_t written = 0;
    while (written < connection.out.size()) {
        const ssize_t sent = ::send(connection.socket.get(), connection.out.data() + written,
                                    connection.out.size() - written, MSG_NOSIGNAL);
        if (sent > 0) {
            written += static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        // Full socket buffer, or a broken connection that the next read will notice.
        break;
    }
    if (written > 0) connection.lastSent = now_;
    // What is left may start in the middle of a frame, so new frames may only be appended behind
    // it.
    connection.out.erase(connection.out.begin(),
                         connection.out.begin() + static_cast<std::ptrdiff_t>(written));
    // Writable events are asked for only while bytes wait: an idle socket is nearly always
    // writable and would wake every epoll wait.
    const bool wantWritable = !connection.out.empty();
    if (wantWritable != connection.waitingWritable) {
        connection.waitingWritable = wantWritable;
        epoll_event event{};
        event.events = EPOLLIN | (wantWritable ? EPOLLOUT : 0u);
        event.data.u64 = connection.id;
        ::epoll_ctl(epoll_.get(), EPOLL_CTL_MOD, connection.socket.get(), &event);
    }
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

void TcpServerTransport::disconnect(ConnectionId connection, DisconnectCause cause) {
    drop(connection, cause);
}

// An unknown id does nothing, so a second drop of the same connection is harmless.
void TcpServerTransport::drop(ConnectionId id, DisconnectCause cause) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) return;
    const auto wire = static_cast<std::uint8_t>(realtime::net::causeToWire(cause));
    realtime::Bytes farewell;
    realtime::net::appendFrame(farewell, FrameKind::Disconnect, &wire, 1);
    // Appended behind unsent bytes, so that the farewell does not land inside a frame already
    // partly written.
    it->second.out.insert(it->second.out.end(), farewell.begin(), farewell.end());
    writeOut(it->second);
    ::epoll_ctl(epoll_.get(), EPOLL_CTL_DEL, it->second.socket.get(), nullptr);
    ::shutdown(it->second.socket.get(), SHUT_WR);
    // The socket outlives its connection here, which is why it left the epoll set above: its key
    // would no longer find anything. Dropped at 100.0, it is closed by the first drainClosing()
    // after 102.0 if the client has not ended the stream before.
    closing_.emplace_back(std::move(it->second.socket), now_ + kClosingSeconds);
    addresses_.close(it->second.address);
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
