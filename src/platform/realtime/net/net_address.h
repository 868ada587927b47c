#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <string>

namespace jelly::realtime::net {

// Resolves an IPv4 host name or dotted address with a port; false when it does not resolve.
bool resolveIpv4(const std::string& host, std::uint16_t port, sockaddr_in& out);

}  // namespace jelly::realtime::net
