#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
    // Waits up to `timeoutMs` for network activity or for `extraFd` (-1 for none); true when `extraFd` is readable.
    bool wait(int timeoutMs, int extraFd = -1) const;
    // One round at `now` (seconds of a steady clock): takes what has arrived, handles it and sends the answers.
    void step(double now);
    // Tells every client that the server is going down, with the cause "DisconnectByServer".
    void shutdown();

    Service& service() { return service_; }
    const NetCounters& counters() const { return counters_; }

private:
    bool listenBoth(std::string& error);

    NetServerOptions options_;
    NetCounters counters_;
    // Declared before the service, which must not outlive them.
    std::unique_ptr<EnetServerTransport> udp_;
    std::unique_ptr<TcpServerTransport> tcp_;
    Service service_;
    std::uint16_t port_ = 0;
};

}  // namespace jelly::server::net
