#pragma once

#include <cstdint>

#include "server/net/net_limits.h"

namespace jelly::server::net {

// The limits of one connection: a token bucket for its message rate, a memory of recent flooding, and the
// times that decide its connect and idle timeouts.
class ConnectionGuard {
  public:
    enum class Verdict : std::uint8_t { Accept, Drop, Flooding };

    ConnectionGuard(const NetLimits& limits, double now);

    // One message arrived at `now`: accept it, drop it, or end a client that keeps flooding.
    Verdict admit(double now);
    // Any bytes at all arrived (keep-alives too).
    void heard(double now) { lastHeard_ = now; }
    // No message yet, long after the connection opened.
    bool connectExpired(double now) const { return !spoken_ && now - opened_ > limits_->connectTimeout; }
    // Silent for longer than the idle timeout.
    bool idleExpired(double now) const { return now - lastHeard_ > limits_->idleTimeout; }

  private:
    const NetLimits* limits_;
    double opened_;
    double lastHeard_;
    bool spoken_ = false;
    double tokens_;
    double lastRefill_;
    double windowStart_;
    std::uint32_t droppedInWindow_ = 0;
    int floodStreak_ = 0;
};

}  // namespace jelly::server::net
