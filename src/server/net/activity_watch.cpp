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
    watched.readable = false;
}

bool ActivityWatch::arm(Watched& watched, int fd) {
    if (fd != watched.fd) release(watched);
    if (fd < 0 || watched.armed) return false;
    if (!watched.descriptor) {
        asio::error_code error;
        watched.descriptor.emplace(context_);
        watched.descriptor->assign(fd, error);
        if (error) {
            watched.descriptor.reset();
            return false;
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
    return true;
}

bool ActivityWatch::wait(int timeoutMs, int udpFd, int ownerFd) {
    const bool lookAtUdp = arm(udp_, udpFd);
    // An owner's descriptor told readable stays so until the owner reads it, and tells of it no more.
    const bool lookAtOwner = arm(owner_, ownerFd) || owner_.readable;
    // Asio's reactor tells of descriptors turning readable, not of being so: what arrived before a wait was
    // armed (ENet leaves datagrams when one service has many) is seen only by asking. A wait that stayed
    // armed since the last call has missed nothing.
    if (lookAtUdp || lookAtOwner) {
        std::array<pollfd, 2> fds{
            {{lookAtUdp ? udpFd : -1, POLLIN, 0}, {lookAtOwner ? ownerFd : -1, POLLIN, 0}}};
        const bool any = ::poll(fds.data(), fds.size(), 0) > 0;
        // A closed pipe reports hang-up, not input; either means the owner should look.
        owner_.readable = any && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
        if (any) return owner_.readable;
    }
    if (!udp_.ready && !owner_.ready) {
        if (context_.stopped()) context_.restart();
        context_.run_one_for(std::chrono::milliseconds(timeoutMs));
    }
    udp_.ready = false;
    const bool owner = owner_.ready;
    owner_.ready = false;
    if (owner) owner_.readable = true;
    return owner;
}

}  // namespace jelly::server::net
