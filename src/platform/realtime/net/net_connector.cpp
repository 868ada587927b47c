#include "platform/realtime/net/net_connector.h"

#include <enet/enet.h>

#include <charconv>

#include "platform/realtime/net/enet_client_transport.h"
#include "platform/realtime/net/net_address.h"
#include "platform/realtime/net/tcp_client_transport.h"

namespace jelly::realtime::net {

NetConnector::NetConnector(std::string host, std::uint16_t port, NetClientOptions options)
    : host_(std::move(host)),
      port_(port),
      options_(options),
      enetReady_(enet_initialize() == 0),
      tcpContext_(std::make_shared<asio::io_context>(1)) {}

NetConnector::~NetConnector() {
    if (enetReady_) enet_deinitialize();
}

std::unique_ptr<Transport> NetConnector::open(Protocol protocol) {
    return openTo(host_, port_, protocol);
}

std::unique_ptr<Transport> NetConnector::openAt(const std::string& where, Protocol protocol) {
    // The last colon splits the text, so "node1:5055" gives host "node1" and port 5055. An empty
    // host is refused.
    const auto colon = where.rfind(':');
    if (colon == std::string::npos || colon == 0) return nullptr;
    int port = 0;
    const char* begin = where.data() + colon + 1;
    const char* end = where.data() + where.size();
    const auto [last, ec] = std::from_chars(begin, end, port);
    // Parsing must use up the whole tail, so "5055x", an empty port, 0 and 65536 all give nullptr.
    if (ec != std::errc() || last != end || port < 1 || port > 65535) return nullptr;
    return openTo(where.substr(0, colon), static_cast<std::uint16_t>(port), protocol);
}

std::unique_ptr<Transport> NetConnector::openTo(const std::string& host, std::uint16_t port,
                                                Protocol protocol) {
    asio::ip::address_v4 address;
    if (!resolveIpv4(host, address)) return nullptr;
    if (protocol == Protocol::Tcp)
        return std::make_unique<TcpClientTransport>(tcpContext_, asio::ip::tcp::endpoint(address, port),
                                                    options_);
    if (!enetReady_) return nullptr;
    ENetAddress enetAddress{};
    // ENet keeps the address in network byte order and the port in host order.
    enetAddress.host = networkOrder(address);
    enetAddress.port = port;
    return std::make_unique<EnetClientTransport>(enetAddress, options_);
}

}  // namespace jelly::realtime::net
