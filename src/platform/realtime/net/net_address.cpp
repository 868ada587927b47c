/*
 * Turns a host and port into an IPv4 socket address, trying the cheap local forms before a name
 * lookup that may block the calling thread.
 */
#include "platform/realtime/net/net_address.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cstring>

namespace jelly::realtime::net {

bool resolveIpv4(const std::string& host, std::uint16_t port, sockaddr_in& out) {
    std::memset(&out, 0, sizeof out);
    out.sin_family = AF_INET;
    out.sin_port = htons(port);
    if (host.empty() || host == "0.0.0.0") {
        out.sin_addr.s_addr = htonl(INADDR_ANY);
        return true;
    }
    if (inet_pton(AF_INET, host.c_str(), &out.sin_addr) == 1) return true;
    addrinfo hints{};
    // Asking for IPv4 only is what makes the cast to sockaddr_in below valid; the first result is
    // taken.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return false;
    out.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

}  // namespace jelly::realtime::net
