/*
 * Keeps an on/off value; setIsOn runs the listeners in the order they were added, after storing
 * the new value.
 */
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace jelly::engine {

// An on/off control.
class Toggle : public Component {
  public:
    explicit Toggle(bool on = false) : isOn_(on) {}
    bool interactable = true;
    bool isOn() const { return isOn_; }
    // Sets the value; listeners hear of changes only.
    void setIsOn(bool on) {
        if (on == isOn_) return;
        isOn_ = on;
        // A copy is walked because a listener may call addListener, which can reallocate the
        // vector mid-loop.
        auto copy = listeners_;
        for (auto& fn : copy) fn(on);
    }
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    void addListener(std::function<void(bool)> fn) { listeners_.push_back(std::move(fn)); }

  private:
    bool isOn_;
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace jelly::engine
