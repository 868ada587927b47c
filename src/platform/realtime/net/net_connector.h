#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/realtime/net/asio_config.h"
#include "platform/realtime/net/net_client_options.h"
#include "platform/realtime/transport.h"

namespace jelly::realtime::net {

// Opens connections to a service at host:port, over ENet (UDP) or TCP on the same port number.
class NetConnector : public Connector {
  public:
    NetConnector(std::string host, std::uint16_t port, NetClientOptions options = {});
    ~NetConnector() override;

    // A connection that is being established; failures arrive later as a disconnect with
    // "ExceptionOnConnect". nullptr only when the host name does not resolve.
    std::unique_ptr<Transport> open(Protocol protocol) override;
    // The same options, towards another node at "HOST:PORT".
    std::unique_ptr<Transport> openAt(const std::string& address, Protocol protocol) override;
    bool reachesOtherNodes() const override { return true; }

  private:
    std::unique_ptr<Transport> openTo(const std::string& host, std::uint16_t port, Protocol protocol);

    std::string host_;
    std::uint16_t port_;
    NetClientOptions options_;
    bool enetReady_ = false;
    // The TCP connections' sockets, shared by every connection this connector opens and polled by each.
    std::shared_ptr<asio::io_context> tcpContext_;
};

}  // namespace jelly::realtime::net
