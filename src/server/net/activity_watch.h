#pragma once

#include <asio/posix/stream_descriptor.hpp>
#include <optional>

#include "platform/realtime/net/asio_config.h"

namespace jelly::server::net {

// The server's one place to block: its Asio context, which holds the TCP sockets, with two descriptors that
// others own added to it (ENet's UDP socket and the owner's stop descriptor), so that whichever has work
// first ends the wait. Nothing here runs on a thread of its own.
class ActivityWatch {
  public:
    explicit ActivityWatch(asio::io_context& context) : context_(context) {}
    ~ActivityWatch();
    ActivityWatch(const ActivityWatch&) = delete;
    ActivityWatch& operator=(const ActivityWatch&) = delete;

    // Waits up to `timeoutMs` for a TCP completion, or for `udpFd` or `ownerFd` (-1: none) to turn readable;
    // true when `ownerFd` has.
    bool wait(int timeoutMs, int udpFd, int ownerFd);
    // Lets go of the descriptors without closing them, before their owners close them.
    void forget();

  private:
    // One descriptor of someone else's, watched with a wait that stays armed until it completes.
    struct Watched {
        std::optional<asio::posix::stream_descriptor> descriptor;
        int fd = -1;
        bool armed = false;
        bool ready = false;
        // Last seen readable, so looked at again until seen otherwise.
        bool readable = false;
    };

    // Arms the wait on `fd`; true when it was not armed already.
    bool arm(Watched& watched, int fd);
    static void release(Watched& watched);

    asio::io_context& context_;
    Watched udp_;
    Watched owner_;
};

}  // namespace jelly::server::net
