#include "server/net/net_server.h"

#include <poll.h>

namespace jelly::server::net {

namespace {

// Attempts at finding a number free for both UDP and TCP when any port will do.
constexpr int kPortAttempts = 32;
// How long a shutdown waits for UDP clients to acknowledge that they were told.
constexpr double kShutdownSeconds = 1.0;

}  // namespace

NetServer::NetServer(NetServerOptions options)
    : options_(std::move(options)), addresses_(options_.limits.maxPerAddress) {}

NetServer::~NetServer() {
    // ENet closes its socket with the transport; the watch must have let go of it by then.
    activity_.forget();
}

bool NetServer::start(std::string& error) {
    if (!options_.udp && !options_.tcp) {
        error = "both UDP and TCP are off";
        return false;
    }
    // With port 0 the system picks the UDP number, and TCP may then find the same number taken, so
    // another attempt asks for a new one. A fixed port gets a single attempt.
    const int attempts = options_.port == 0 ? kPortAttempts : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (listenBoth(error)) {
            // Registered only once every wanted transport listens, since a failed attempt destroys
            // its transports and the service would be left with references to them.
            if (udp_) service_.addTransport(*udp_);
            if (tcp_) service_.addTransport(*tcp_);
            return true;
        }
    }
    return false;
}

bool NetServer::listenBoth(std::string& error) {
    activity_.forget();
    udp_.reset();
    tcp_.reset();
    std::uint16_t port = options_.port;
    if (options_.udp) {
        udp_ = std::make_unique<EnetServerTransport>(options_.limits, counters_, addresses_);
        if (!udp_->listen(options_.bind, port, error)) return false;
        udp_->setReliableHold(options_.reliableHold);
        port = udp_->port();
    }
    if (options_.tcp) {
        tcp_ = std::make_unique<TcpServerTransport>(context_, options_.limits, counters_, addresses_);
        if (!tcp_->listen(options_.bind, port, error)) {
            activity_.forget();
            udp_.reset();
            tcp_.reset();
            return false;
        }
        port = tcp_->port();
    }
    port_ = port;
    return true;
}

bool NetServer::wait(int timeoutMs, int extraFd) {
    const auto early = lastRound_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(options_.roundInterval));
    const auto rest = early - std::chrono::steady_clock::now();
    if (rest.count() > 0) {
        // Only the owner's descriptor is watched until then: what arrives meanwhile waits in the socket
        // buffers.
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(rest).count();
        const timespec pause{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        pollfd owner{extraFd, POLLIN, 0};
        if (::ppoll(&owner, extraFd >= 0 ? 1 : 0, &pause, nullptr) > 0 &&
            (owner.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            return true;
        }
    }
    return activity_.wait(timeoutMs, udp_ ? udp_->socketFd() : -1, extraFd);
}

void NetServer::step(double now) {
    // Taken before the work, so the interval runs from start to start and a long round shortens
    // the pause after it.
    lastRound_ = std::chrono::steady_clock::now();
    ++counters_.rounds;
    service_.service(now);
    if (udp_) udp_->flush();
    if (tcp_) tcp_->flush();
}

void NetServer::shutdown() {
    // TCP goes first, because telling the UDP clients can wait up to kShutdownSeconds for their
    // acknowledgements.
    if (tcp_) {
        tcp_->disconnectAll(realtime::DisconnectCause::DisconnectByServer);
        tcp_->flush();
    }
    if (udp_) udp_->disconnectAll(realtime::DisconnectCause::DisconnectByServer, kShutdownSeconds);
}

}  // namespace jelly::server::net
