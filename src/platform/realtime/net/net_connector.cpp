#include "platform/realtime/net/net_connector.h"

#include <enet/enet.h>

#include "platform/realtime/net/enet_client_transport.h"
#include "platform/realtime/net/net_address.h"
#include "platform/realtime/net/tcp_client_transport.h"

namespace jelly::realtime::net {

NetConnector::NetConnector(std::string host, std::uint16_t port, NetClientOptions options)
    : host_(std::move(host)), port_(port), options_(options), enetReady_(enet_initialize() == 0) {}

NetConnector::~NetConnector() {
    if (enetReady_) enet_deinitialize();
}

std::unique_ptr<Transport> NetConnector::open(Protocol protocol) {
    sockaddr_in address{};
    if (!resolveIpv4(host_, port_, address)) return nullptr;
    if (protocol == Protocol::Tcp) return std::make_unique<TcpClientTransport>(address, options_);
    if (!enetReady_) return nullptr;
    ENetAddress enetAddress{};
    // ENet keeps the address in network byte order and the port in host order.
    enetAddress.host = address.sin_addr.s_addr;
    enetAddress.port = port_;
    return std::make_unique<EnetClientTransport>(enetAddress, options_);
}

}  // namespace jelly::realtime::net
