#pragma once

namespace jelly::core {

// The values of GameData.gameState. It stays a plain int because the game stores and compares it as one.
struct GameStates {
    static constexpr int Waiting = 0;    // before the round: the waiting room, the countdown and the reveal
    static constexpr int Playing = 1;    // the round is on
    static constexpr int Meeting = 2;    // a meeting alert or a meeting
    static constexpr int RoundOver = 3;  // the result is shown
};

}  // namespace jelly::core
