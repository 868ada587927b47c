#pragma once

#include <cstdint>

namespace jelly::core {

// Role numbers as the referee tells them.
struct Roles {
    static constexpr std::int32_t Deserter = 0;
    static constexpr std::int32_t Detective = 1;
    static constexpr std::int32_t Innocent = 2;
};

// Every role but the deserter's draws tasks and counts as innocent, also before the draw.
constexpr bool isInnocentSide(std::int32_t role) {
    return role != Roles::Deserter;
}

}  // namespace jelly::core
