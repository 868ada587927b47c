#pragma once

#include <array>
#include <string>

namespace jelly::lobby {

// The room list's four filter toggles as local settings (integers, 1 on, 0 off; 1 when nothing is stored).
struct RoomListFilterKeys {
    static constexpr const char* one = "filter_deserter_one";
    static constexpr const char* two = "filter_deserter_two";
    static constexpr const char* detective = "filter_detective";
    static constexpr const char* penalty = "filter_penalizacion";
    static constexpr std::array<const char*, 4> all = {one, two, detective, penalty};

    // What the lobby says when a stored filter holds something a toggle cannot (a hand-edited file).
    static std::string badFilterText(const char* key, int value) {
        return std::string("The room list filter \"") + key + "\" holds " + std::to_string(value) +
               "; it must be 0 or 1. Set the filters again.";
    }
};

}  // namespace jelly::lobby
