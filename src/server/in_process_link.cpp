#include "server/in_process_link.h"

#include <algorithm>

namespace jelly::server {

void DelayQueue::push(double due, bool reliable, ServerIncoming item) {
    if (reliable) {
        due = std::max(due, lastReliableDue_);
        lastReliableDue_ = due;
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
    if (unreliable && conditions.loss > 0.0 && random.uniform() < conditions.loss) return -1.0;
    double due = now + conditions.delay;
    if (conditions.jitter > 0.0) due += random.uniform() * conditions.jitter;
    return due;
}

}  // namespace jelly::server
