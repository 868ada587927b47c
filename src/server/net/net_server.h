#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/realtime/net/asio_config.h"
#include "server/net/activity_watch.h"
#include "server/net/enet_server_transport.h"
#include "server/net/net_counters.h"
#include "server/net/net_limits.h"
#include "server/net/tcp_server_transport.h"
#include "server/service.h"

namespace jelly::server::net {

// Where and how a server listens.
struct NetServerOptions {
    std::string bind = "0.0.0.0";
    // UDP and TCP use the same number; 0 picks a free one (for tests).
    std::uint16_t port = 7777;
    bool udp = true;
    bool tcp = true;
    // Seconds from the start of one round to the earliest start of the next (0: as soon as anything arrives).
    // A round visits every ENet peer slot and sends each client one datagram with all that is queued for it,
    // so spacing the rounds lets many messages share one visit and one datagram, at the cost of at most this
    // much added latency.
    double roundInterval = 0.004;
    // A round's reliable messages to a UDP client whose next state is due within this many seconds wait for
    // it and share its datagram (and the client's one acknowledgement); 0 sends them in their own round.
    double reliableHold = 0.010;
    NetLimits limits;
};

// The realtime service behind its UDP and TCP listeners, run one round at a time by its owner's loop.
class NetServer {
  public:
    explicit NetServer(NetServerOptions options);
    ~NetServer();
    NetServer(const NetServer&) = delete;
    NetServer& operator=(const NetServer&) = delete;

    // Binds the listeners; false with a reason when a port cannot be had.
    bool start(std::string& error);
    // The port both listeners use.
    std::uint16_t port() const { return port_; }
    // Waits until the next round may start, then up to `timeoutMs` for network activity, or for `extraFd` (-1
    // for none) at any time; true when `extraFd` is readable.
    bool wait(int timeoutMs, int extraFd = -1);
    // One round at `now` (seconds of a steady clock): takes what has arrived, handles it and sends the
    // answers.
    void step(double now);
    // Tells every client that the server is going down, with the cause "DisconnectByServer".
    void shutdown();

    Service& service() { return service_; }
    const NetCounters& counters() const { return counters_; }

  private:
    bool listenBoth(std::string& error);

    NetServerOptions options_;
    NetCounters counters_;
    AddressCounts addresses_;
    // The TCP sockets' context, polled by the TCP transport and blocked on by wait(); declared before all
    // that holds sockets on it, which must close first.
    asio::io_context context_{1};
    ActivityWatch activity_{context_};
    // Declared before the service, which must not outlive them.
    std::unique_ptr<EnetServerTransport> udp_;
    std::unique_ptr<TcpServerTransport> tcp_;
    Service service_;
    std::uint16_t port_ = 0;
    std::chrono::steady_clock::time_point lastRound_{};
};

}  // namespace jelly::server::net
