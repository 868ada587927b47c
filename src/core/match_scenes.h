#pragma once

#include <string_view>

namespace jelly::core {

// The scenes a match moves between, by build index and name.
struct MatchScenes {
    static constexpr int lobbyIndex = 1;
    static constexpr std::string_view lobby = "Rooms";
    static constexpr int gameIndex = 2;
    static constexpr std::string_view game = "Game";
    static constexpr int passageIndex = 3;
    static constexpr std::string_view passage = "LOAD";
};

}  // namespace jelly::core
