#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace jelly::engine {

// A value between a minimum and a maximum, optionally whole numbers only.
class Slider : public Component {
  public:
    Slider(float low = 0, float high = 1, float value = 0, bool whole = false)
        : minValue(low), maxValue(high), wholeNumbers(whole), value_(clamp(value)) {}
    float minValue, maxValue;
    bool wholeNumbers;
    bool interactable = true;
    float value() const { return value_; }
    // Sets the value, clamped (and rounded for whole numbers); listeners hear of changes only.
    void setValue(float v) {
        v = clamp(v);
        if (v == value_) return;
        value_ = v;
        auto copy = listeners_;
        for (auto& fn : copy) fn(v);
    }
    void setValueWithoutNotify(float v) { value_ = clamp(v); }
    void addListener(std::function<void(float)> fn) { listeners_.push_back(std::move(fn)); }

  private:
    float clamp(float v) const {
        v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
        return wholeNumbers ? std::round(v) : v;
    }
    float value_;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace jelly::engine
