#pragma once

#include <cstddef>
#include <cstdint>

namespace jelly::core {

// The sabotages a deserter can start from the hack tablet; the value is the row of the sabotage table.
enum class SabotageKind : std::uint8_t {
    Lights = 0,
    TeleportSystem = 1,
};

inline constexpr std::size_t kSabotageKinds = 2;

}  // namespace jelly::core
