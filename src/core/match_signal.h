#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/subscription.h"

namespace jelly::core {

// One kind of match event: subscribers are called in the order they subscribed, each while its
// subscription lasts. A subscriber may subscribe or unsubscribe others while being called.
template <class Event>
class MatchSignal {
  public:
    using Handler = std::function<void(const Event&)>;

    // Calls handler with every later event of this kind until the returned subscription goes.
    [[nodiscard]] Subscription subscribe(Handler handler) {
        auto live = std::make_shared<bool>(true);
        entries_.push_back({live, std::move(handler)});
        return Subscription(std::move(live));
    }

    // Hands the event to every live subscriber.
    void emit(const Event& event) {
        std::erase_if(entries_, [](const Entry& e) { return !*e.live; });
        const auto now = entries_;
        for (const auto& e : now)
            if (*e.live) e.handler(event);
    }

    // The number of live subscribers.
    std::size_t subscribers() const {
        return static_cast<std::size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return *e.live; }));
    }

  private:
    struct Entry {
        std::shared_ptr<bool> live;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

}  // namespace jelly::core
