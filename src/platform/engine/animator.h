#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.h"

namespace jelly::engine {

// An animation state machine reduced to what the game drives: boolean parameters and the state they select.
class Animator : public Component {
  public:
    void setBool(std::string_view name, bool value) {
        if (auto* b = findBool(name))
            b->second = value;
        else
            bools_.emplace_back(std::string(name), value);
    }
    bool getBool(std::string_view name) const {
        for (const auto& [key, value] : bools_)
            if (key == name) return value;
        return false;
    }
    // A trigger stays set until the state machine (or the renderer) consumes it.
    void setTrigger(const std::string& name) { triggers_[name] = true; }
    bool consumeTrigger(const std::string& name) {
        auto it = triggers_.find(name);
        if (it == triggers_.end() || !it->second) return false;
        it->second = false;
        return true;
    }
    // The parameters in the order they were first set.
    const std::vector<std::pair<std::string, bool>>& bools() const { return bools_; }
    // Playback speed, as the renderer reads it.
    float speed = 1;

  private:
    std::pair<std::string, bool>* findBool(std::string_view name) {
        for (auto& b : bools_)
            if (b.first == name) return &b;
        return nullptr;
    }
    // An animator has a handful of parameters, set many times a frame: a short list beats a tree of strings.
    std::vector<std::pair<std::string, bool>> bools_;
    std::map<std::string, bool> triggers_;
};

}  // namespace jelly::engine
