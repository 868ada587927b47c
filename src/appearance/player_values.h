#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/realtime/player.h"
#include "platform/realtime/value.h"

namespace jelly::engine {
class Log;
}

namespace jelly::appearance {

// Reads appearance values from player properties, trusting only 32-bit integers in each key's range.
class PlayerValues {
  public:
    // The key's value in the table; nothing when absent. A wrong type or range is logged and ignored.
    static std::optional<std::int32_t> get(const realtime::Properties& table, std::string_view key,
                                           engine::Log& log);
    static std::optional<std::int32_t> get(const realtime::Player& player, std::string_view key,
                                           engine::Log& log) {
        return get(player.properties, key, log);
    }
};

}  // namespace jelly::appearance
