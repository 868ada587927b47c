#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/realtime/player.h"

namespace jelly::protocol {

// A player's int property ("MyRole", "MyColor", "SpawnID", ...); nothing when it is unset or not an int.
inline std::optional<std::int32_t> intProperty(const realtime::Player& player, std::string_view key) {
    const auto it = player.properties.find(std::string(key));
    if (it == player.properties.end()) return std::nullopt;
    if (const auto* v = it->second.get<std::int32_t>()) return *v;
    return std::nullopt;
}

}  // namespace jelly::protocol
