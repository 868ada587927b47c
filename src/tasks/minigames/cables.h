#pragma once

namespace jelly::tasks {

// The cable orientations: orientation number 1 to 4 to its angle about the screen axis.
struct Cables {
    // The angle in degrees of an orientation number; 0 for a number outside 1 to 4.
    static constexpr float rotation(int orientation) {
        return orientation >= 1 && orientation <= 4 ? 90.0f * static_cast<float>(orientation) : 0.0f;
    }
    // The one combination that completes the mini-game, in cable order.
    static constexpr int solution[4] = {1, 4, 2, 3};
};

}  // namespace jelly::tasks
