#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/realtime/realtime_listener.h"

namespace jelly::realtime {

// The registered listeners. Adding or removing during a dispatch is safe: a removed listener is not called
// again, and an added one is called from the next dispatch on.
class ListenerList {
  public:
    void add(RealtimeListener& listener) {
        if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) {
            listeners_.push_back(&listener);
        }
    }
    void remove(RealtimeListener& listener) {
        const auto it = std::find(listeners_.begin(), listeners_.end(), &listener);
        if (it == listeners_.end()) return;
        if (depth_ > 0) {
            *it = nullptr;
        } else {
            listeners_.erase(it);
        }
    }
    // Calls fn(listener) for each listener registered when the dispatch began and still registered.
    template <class Fn>
    void forEach(Fn&& fn) {
        ++depth_;
        const std::size_t count = listeners_.size();
        for (std::size_t n = 0; n < count; ++n) {
            if (listeners_[n] != nullptr) fn(*listeners_[n]);
        }
        if (--depth_ == 0) std::erase(listeners_, nullptr);
    }

  private:
    std::vector<RealtimeListener*> listeners_;
    int depth_ = 0;
};

}  // namespace jelly::realtime
