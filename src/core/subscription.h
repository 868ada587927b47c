#pragma once

#include <memory>
#include <utility>

namespace jelly::core {

// One registration with the router or one subscription to a match event: it lasts as long as this object,
// so the component that holds it is never called after it goes. Moving hands the registration over.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<bool> live) : live_(std::move(live)) {}
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept : live_(std::move(other.live_)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            live_ = std::move(other.live_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Ends the registration now.
    void reset() {
        if (live_) *live_ = false;
        live_.reset();
    }
    bool active() const { return live_ && *live_; }

  private:
    // Shared with the registry, which skips and drops an entry whose flag is off; the registry may outlive
    // the subscription and the other way round.
    std::shared_ptr<bool> live_;
};

}  // namespace jelly::core
