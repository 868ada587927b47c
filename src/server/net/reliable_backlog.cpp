#include "server/net/reliable_backlog.h"

namespace jelly::server::net {

ReliableBacklog::Result ReliableBacklog::arrive(ConnectionGuard& guard, const NetLimits& limits, double now,
                                                realtime::SharedBytes& bytes) {
    guard.heard(now);
    // Once anything is held, later messages queue behind it so that their order stays.
    if (held_.empty() && guard.take(now)) return Result::Accept;
    if (held_.size() >= limits.maxHeldMessages || heldBytes_ + bytes->size() > limits.maxHeldBytes)
        return Result::Overflow;
    heldBytes_ += bytes->size();
    held_.push_back(std::move(bytes));
    return Result::Held;
}

}  // namespace jelly::server::net
