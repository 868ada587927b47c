#include "platform/realtime/net/net_address.h"

#include <fcntl.h>

#include <cstring>

namespace jelly::realtime::net {

bool resolveIpv4(const std::string& host, asio::ip::address_v4& out) {
    if (host.empty() || host == "0.0.0.0") {
        out = asio::ip::address_v4::any();
        return true;
    }
    asio::error_code error;
    out = asio::ip::make_address_v4(host, error);
    if (!error) return true;
    // A name: looked up once, when a connection opens or a listener binds, so blocking here is fine.
    asio::io_context lookups;
    asio::ip::tcp::resolver resolver(lookups);
    const auto found = resolver.resolve(asio::ip::tcp::v4(), host, "", error);
    if (error || found.empty()) return false;
    out = found.begin()->endpoint().address().to_v4();
    return true;
}

std::uint32_t networkOrder(const asio::ip::address_v4& address) {
    const auto bytes = address.to_bytes();
    std::uint32_t number = 0;
    std::memcpy(&number, bytes.data(), sizeof number);
    return number;
}

namespace {

void closeOnExec(int fd) {
    if (fd >= 0) ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

}  // namespace

void keepFromChildren(asio::ip::tcp::socket& socket) {
    closeOnExec(socket.native_handle());
}

void keepFromChildren(asio::ip::tcp::acceptor& acceptor) {
    closeOnExec(acceptor.native_handle());
}

}  // namespace jelly::realtime::net
