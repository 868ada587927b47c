#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace jelly::engine {

// A choice among options by index.
class Dropdown : public Component {
  public:
    std::vector<std::string> options;
    bool interactable = true;
    int value() const { return value_; }
    // Chooses an option; out-of-range indexes are ignored, listeners hear of changes only.
    void setValue(int v) {
        if (v < 0 || v >= static_cast<int>(options.size()) || v == value_) return;
        value_ = v;
        auto copy = listeners_;
        for (auto& fn : copy) fn(v);
    }
    void setValueWithoutNotify(int v) { value_ = v; }
    void addListener(std::function<void(int)> fn) { listeners_.push_back(std::move(fn)); }

  private:
    int value_ = 0;
    std::vector<std::function<void(int)>> listeners_;
};

}  // namespace jelly::engine
