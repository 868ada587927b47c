#include "server/in_process_link.h"

#include <algorithm>

namespace jelly::server {

void DelayQueue::push(double due, bool reliable, ServerIncoming item) {
    if (reliable) {
        double& last = lastReliableDue_[item.connection];
        due = std::max(due, last);
        last = due;
        items_.push_back({due, std::move(item)});
        return;
    }
    // Unreliable items go after everything due no later than them.
    auto at = items_.end();
    while (at != items_.begin() && std::prev(at)->due > due) --at;
    items_.insert(at, {due, std::move(item)});
}

bool DelayQueue::pop(double now, ServerIncoming& out) {
    if (items_.empty() || items_.front().due > now) return false;
    out = std::move(items_.front().item);
    items_.pop_front();
    return true;
}

double InProcessLinks::dueTime(double now, realtime::Channel channel) {
    const bool unreliable = channel == realtime::Channel::UnreliableSequenced;
    const auto lost = [&] { return conditions.loss > 0.0 && random.uniform() < conditions.loss; };
    const auto oneWay = [&] {
        return conditions.delay + (conditions.jitter > 0.0 ? random.uniform() * conditions.jitter : 0.0);
    };
    if (unreliable && lost()) return -1.0;
    double due = now;
    if (!unreliable) {
        // Each lost try costs a resend time: a round trip and its spread at first, doubling after each loss
        // (with a floor, as ENet's timer has one). Bounded, so that a link that loses everything still ends.
        double resend = std::max(kMinResendSeconds, 2.0 * (conditions.delay + 2.0 * conditions.jitter));
        for (int tries = 1; tries < kMaxReliableTries && lost(); ++tries) {
            due += resend;
            resend *= 2.0;
        }
    }
    return due + oneWay();
}

}  // namespace jelly::server
