#pragma once

#include <string>
#include <string_view>

namespace jelly::core {

// Hack points are held as one of three text tokens; anything else counts as no points.
struct HackPoints {
    static constexpr std::string_view Zero = "pts:0";
    static constexpr std::string_view One = "pts:1";
    static constexpr std::string_view Two = "pts:2";

    // The count a token stands for: 0, 1 or 2.
    static int count(std::string_view token) { return token == One ? 1 : token == Two ? 2 : 0; }
    // The token for a count: 1 and 2 have their own, every other count gives the zero token.
    static std::string token(int points) { return std::string(points == 1 ? One : points == 2 ? Two : Zero); }
    // The purse after a reward: the one-point token adds one up to two, the two-point token sets two.
    static std::string afterReward(std::string_view purse, std::string_view reward) {
        if (reward == Two) return std::string(Two);
        if (reward == One) return token(count(purse) >= 1 ? 2 : 1);
        return std::string(purse);
    }
    // The purse after spending: the one-point token empties any purse (two go to none, not one), the
    // two-point token empties only a purse of two.
    static std::string afterSpending(std::string_view purse, std::string_view cost) {
        const int have = count(purse);
        if (cost == One && have >= 1) return std::string(Zero);
        if (cost == Two && have == 2) return std::string(Zero);
        return token(have);
    }
};

}  // namespace jelly::core
