#include "bench/server/delivery_clock.h"

#include <iterator>

namespace jelly::bench {

namespace {

std::string keyOf(const realtime::SharedBytes& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace

void DeliveryClock::sent(const realtime::SharedBytes& bytes, double at) {
    if (at - lastSweep_ > kRemember) {
        for (auto it = sentAt_.begin(); it != sentAt_.end();)
            it = at - it->second > kRemember ? sentAt_.erase(it) : std::next(it);
        lastSweep_ = at;
    }
    sentAt_[keyOf(bytes)] = at;
}

void DeliveryClock::arrived(const realtime::SharedBytes& bytes, double at) {
    if (!measuring_ || !bytes) return;
    const auto found = sentAt_.find(keyOf(bytes));
    if (found == sentAt_.end()) return;
    ++delivered_;
    latencies_.push_back(static_cast<float>(at - found->second));
}

}  // namespace jelly::bench
