#pragma once

#include <cstddef>
#include <deque>

#include "platform/realtime/transport.h"
#include "server/net/connection_guard.h"
#include "server/net/net_limits.h"

namespace jelly::server::net {

// The reliable messages of one client that arrived over its rate: the transport has acknowledged them, so
// they are held and served, in order, as the client's rate allows, never dropped.
class ReliableBacklog {
  public:
    enum class Result { Accept, Held, Overflow };

    // A reliable message arrived at `now`: accept it now (nothing is held and the rate allows), hold it, or
    // report that the backlog is past its bound (the caller ends the connection).
    Result arrive(ConnectionGuard& guard, const NetLimits& limits, double now, realtime::SharedBytes& bytes);
    // Hands `serve` the held messages that the rate allows at `now`, oldest first; returns how many.
    template <class Serve>
    std::size_t release(ConnectionGuard& guard, double now, Serve&& serve) {
        std::size_t served = 0;
        while (!held_.empty() && guard.take(now)) {
            heldBytes_ -= held_.front()->size();
            serve(std::move(held_.front()));
            held_.pop_front();
            ++served;
        }
        return served;
    }
    bool empty() const { return held_.empty(); }
    std::size_t size() const { return held_.size(); }

  private:
    std::deque<realtime::SharedBytes> held_;
    std::size_t heldBytes_ = 0;
};

}  // namespace jelly::server::net
