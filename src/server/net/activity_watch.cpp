#include "server/net/activity_watch.h"

#include <poll.h>

#include <array>
#include <chrono>

namespace jelly::server::net {

ActivityWatch::~ActivityWatch() {
    forget();
}

void ActivityWatch::forget() {
    release(udp_);
    release(owner_);
}

void ActivityWatch::release(Watched& watched) {
    if (watched.descriptor) {
        // Its pending wait completes as cancelled, and finds this slot no longer armed for it.
        asio::error_code ignored;
        watched.descriptor->cancel(ignored);
        [[maybe_unused]] const int fd = watched.descriptor->release();
        watched.descriptor.reset();
    }
    watched.fd = -1;
    watched.armed = false;
    watched.ready = false;
}

void ActivityWatch::arm(Watched& watched, int fd) {
    if (fd != watched.fd) release(watched);
    if (fd < 0 || watched.armed) return;
    if (!watched.descriptor) {
        asio::error_code error;
        watched.descriptor.emplace(context_);
        watched.descriptor->assign(fd, error);
        if (error) {
            watched.descriptor.reset();
            return;
        }
        watched.fd = fd;
    }
    watched.armed = true;
    watched.descriptor->async_wait(asio::posix::descriptor_base::wait_read,
                                   [&watched](const asio::error_code& error) {
                                       if (error == asio::error::operation_aborted) return;
                                       watched.armed = false;
                                       watched.ready = true;
                                   });
}

bool ActivityWatch::wait(int timeoutMs, int udpFd, int ownerFd) {
    arm(udp_, udpFd);
    arm(owner_, ownerFd);
    // Asio's reactor tells of descriptors turning readable, not of being so: what arrived before the waits
    // were armed (ENet leaves datagrams when one service has many) is seen only by asking.
    std::array<pollfd, 2> fds{{{udpFd, POLLIN, 0}, {ownerFd, POLLIN, 0}}};
    if (::poll(fds.data(), fds.size(), 0) > 0) {
        // A closed pipe reports hang-up, not input; either means the owner should look.
        return (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }
    if (!udp_.ready && !owner_.ready) {
        if (context_.stopped()) context_.restart();
        context_.run_one_for(std::chrono::milliseconds(timeoutMs));
    }
    udp_.ready = false;
    const bool owner = owner_.ready;
    owner_.ready = false;
    return owner;
}

}  // namespace jelly::server::net
