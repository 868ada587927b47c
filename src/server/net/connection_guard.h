#pragma once

#include <cstdint>

#include "server/net/net_limits.h"

namespace jelly::server::net {

// The limits of one connection: a token bucket for its message rate, a memory of recent flooding, and the
// times that decide its connect, idle and unfinished-frame timeouts.
class ConnectionGuard {
  public:
    enum class Verdict : std::uint8_t { Accept, Drop, Flooding };

    ConnectionGuard(const NetLimits& limits, double now);

    // One unreliable message arrived at `now`: accept it, drop it, or end a client that keeps flooding.
    Verdict admit(double now);
    // Takes one token for a reliable message at `now`; false when the client is over its rate (the message is
    // then held, never dropped).
    bool take(double now);
    // Any bytes at all arrived (keep-alives too).
    void heard(double now) { lastHeard_ = now; }
    // No message yet, long after the connection opened.
    bool connectExpired(double now) const { return !spoken_ && now - opened_ > limits_->connectTimeout; }
    // Silent for longer than the idle timeout.
    bool idleExpired(double now) const { return now - lastHeard_ > limits_->idleTimeout; }
    // A frame has been started at `now` and not finished (negative: none is in progress).
    void frameStarted(double now) {
        if (frameSince_ < 0.0) frameSince_ = now;
    }
    void frameFinished() { frameSince_ = -1.0; }
    // A frame started longer ago than the frame timeout is still unfinished.
    bool frameExpired(double now) const {
        return frameSince_ >= 0.0 && now - frameSince_ > limits_->frameTimeout;
    }

  private:
    void refill(double now);

    const NetLimits* limits_;
    double opened_;
    double lastHeard_;
    bool spoken_ = false;
    double tokens_;
    double lastRefill_;
    double windowStart_;
    double frameSince_ = -1.0;
    std::uint32_t droppedInWindow_ = 0;
    int floodStreak_ = 0;
};

}  // namespace jelly::server::net
