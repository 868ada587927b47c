#pragma once

#include <array>
#include <map>
#include <string>

namespace jelly::core {

// The client's copy of the thirteen room rules, read by the match at the moment it needs a value.
struct RoomRuleValues {
    RoomRuleValues();

    // Every rule is 1 until a room has been read; never cleared, also not when leaving a room.
    std::map<std::string, float> ruleValues;
    // [min, max, step] of every rule, for the settings editor's stepping.
    std::map<std::string, std::array<float, 3>> ruleRanges;

    // The rule's current value; 1 for a key that is not a rule (a reader of an unknown key sees the start
    // value).
    float value(const std::string& key) const;
    // The rule truncated toward zero, as readers of counts and seconds take it.
    int whole(const std::string& key) const;
    // A toggle rule is on when its truncated value is exactly 1.
    bool isOn(const std::string& key) const { return whole(key) == 1; }
};

}  // namespace jelly::core
