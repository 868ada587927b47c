#pragma once

#include <map>
#include <string>

#include "platform/engine/component.h"

namespace jelly::engine {

// An animation state machine reduced to what the game drives: boolean parameters and the state they select.
class Animator : public Component {
public:
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    // A trigger stays set until the state machine (or the renderer) consumes it.
    void setTrigger(const std::string& name) { triggers_[name] = true; }
    bool consumeTrigger(const std::string& name) {
        auto it = triggers_.find(name);
        if (it == triggers_.end() || !it->second) return false;
        it->second = false;
        return true;
    }
    const std::map<std::string, bool>& bools() const { return bools_; }
    // Playback speed, as the renderer reads it.
    float speed = 1;

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
};

}  // namespace jelly::engine
