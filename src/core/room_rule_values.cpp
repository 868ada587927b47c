#include "core/room_rule_values.h"

#include <cmath>
#include <cstdint>

#include "protocol/room_keys.h"

namespace jelly::core {

RoomRuleValues::RoomRuleValues() {
    for (const auto& s : protocol::kRoomSettings) {
        ruleValues[std::string(s.key)] = 1.0f;
        ruleRanges[std::string(s.key)] = {s.min, s.max, s.step};
    }
}

float RoomRuleValues::value(const std::string& key) const {
    auto it = ruleValues.find(key);
    return it == ruleValues.end() ? 1.0f : it->second;
}

int RoomRuleValues::whole(const std::string& key) const {
    float v = std::trunc(value(key));
    // Out-of-range floats (a damaged room) clamp instead of overflowing the integer.
    if (std::isnan(v)) return 0;
    if (v <= -2147483648.0f) return INT32_MIN;
    if (v >= 2147483647.0f) return INT32_MAX;
    return static_cast<int>(v);
}

}  // namespace jelly::core
