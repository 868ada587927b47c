#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace jelly::engine {

// A clickable control; clicks call the listeners in the order they were added.
class Button : public Component {
  public:
    bool interactable = true;
    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void removeAllListeners() { listeners_.clear(); }
    // Clicks the button when it is usable; false when it is not.
    bool click() {
        if (!interactable || !isActiveAndEnabled()) return false;
        auto copy = listeners_;
        for (auto& fn : copy) fn();
        return true;
    }

  private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace jelly::engine
