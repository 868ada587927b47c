#pragma once

#include <cstdint>
#include <string>

#include "platform/realtime/net/asio_config.h"

namespace jelly::realtime::net {

// Resolves an IPv4 host name or dotted address ("" and "0.0.0.0" are any address); false when it does not
// resolve.
bool resolveIpv4(const std::string& host, asio::ip::address_v4& out);

// The address as ENet and the per-address counts keep it: its four bytes in network order, read as one
// number.
std::uint32_t networkOrder(const asio::ip::address_v4& address);

// Asio opens and accepts sockets without close-on-exec; set it, so that a program this one starts (a local
// redis-server) does not inherit them and keep a port bound after we are gone.
void keepFromChildren(asio::ip::tcp::socket& socket);
void keepFromChildren(asio::ip::tcp::acceptor& acceptor);

}  // namespace jelly::realtime::net
