#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/realtime/transport.h"
#include "server/in_process_link.h"
#include "server/server_transport.h"

namespace jelly::server {

// The in-process transport: the service's end, and a connector that gives each client its own queue. A
// client's queue is drained only when that client asks (in its own frame), so no callback runs in another
// client's frame.
class InProcessHub : public ServerTransport, public realtime::Connector {
  public:
    explicit InProcessHub(LinkConditions conditions = {}, std::uint64_t seed = 1, bool trusted = false);

    // Opens a connection for a client (the protocol is ignored in one process).
    std::unique_ptr<realtime::Transport> open(realtime::Protocol protocol) override;
    // Opens a connection that the service sees coming from `address`, as a network peer would (tests of what
    // the service does with addresses).
    std::unique_ptr<realtime::Transport> openFrom(const std::string& address);

    bool receive(double now, ServerIncoming& out) override;
    void send(ConnectionId connection, const realtime::SharedBytes& bytes,
              realtime::Channel channel) override;
    void disconnect(ConnectionId connection, realtime::DisconnectCause cause) override;
    std::string addressOf(ConnectionId connection) const override;

    bool trusted() const override { return trusted_; }

    // Changes delay, jitter and loss from now on.
    void setConditions(LinkConditions conditions) { links_->conditions = conditions; }

  private:
    std::shared_ptr<InProcessLinks> links_;
    bool trusted_;
};

}  // namespace jelly::server
