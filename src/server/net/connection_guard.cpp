/*
 * Meters one connection with a token bucket that admit and take both spend from. Only admit counts
 * drops, and it turns repeated windows of them into a Flooding verdict.
 */
#include "server/net/connection_guard.h"

#include <algorithm>

namespace jelly::server::net {

ConnectionGuard::ConnectionGuard(const NetLimits& limits, double now)
    : limits_(&limits),
      opened_(now),
      lastHeard_(now),
      tokens_(limits.messageBurst),
      lastRefill_(now),
      windowStart_(now) {}

void ConnectionGuard::refill(double now) {
    // At 10 messages a second, 0.3 seconds add 3 tokens; the cap keeps a quiet client from saving
    // more than one burst.
    tokens_ = std::min(limits_->messageBurst, tokens_ + (now - lastRefill_) * limits_->messagesPerSecond);
    lastRefill_ = now;
}

ConnectionGuard::Verdict ConnectionGuard::admit(double now) {
    spoken_ = true;
    lastHeard_ = now;
    refill(now);
    if (now - windowStart_ >= 1.0) {
        // A window without drops, or a gap of whole seconds without any message, ends a flooding streak.
        const bool consecutive = now - windowStart_ < 2.0;
        // For a window begun at 5.0 with drops, a message at 6.2 extends the streak, while one at
        // 7.0 resets it.
        floodStreak_ = droppedInWindow_ > 0 && consecutive ? floodStreak_ + 1 : 0;
        windowStart_ = now;
        droppedInWindow_ = 0;
    }
    if (tokens_ >= 1.0) {
        tokens_ -= 1.0;
        return Verdict::Accept;
    }
    ++droppedInWindow_;
    return floodStreak_ >= limits_->floodSeconds ? Verdict::Flooding : Verdict::Drop;
}

bool ConnectionGuard::take(double now) {
    spoken_ = true;
    refill(now);
    if (tokens_ < 1.0) return false;
    tokens_ -= 1.0;
    return true;
}

}  // namespace jelly::server::net
