#pragma once

#include <cstdint>

#include "appearance/int_bool_map.h"
#include "appearance/net_date_time.h"

namespace jelly::appearance {

// What the device keeps about the player: owned hats and heads and the counters of the offers and prompts.
// Members stand in their order in the file.
struct Inventory {
    IntBoolMap hats;       // hat number -> owned
    IntBoolMap heads;      // head number -> owned
    IntBoolMap freeHeads;  // heads 1 to 4 -> granted through the rewarded-video offer
    bool isAppReview = false;
    std::int32_t ads = 0;
    NetDateTime leaveDateTime;
    std::int32_t reloadTimes = 10;
    std::int32_t reloadTimesReview = 8;
    std::int32_t exitButtonPressed = 0;
    std::int32_t comeBackTimes = 0;

    // Hats 1 to 13 and heads 1 to 12 owned, heads 1 to 4 not yet free, made at the given moment.
    static Inventory fresh(NetDateTime madeAt);

    bool operator==(const Inventory&) const = default;
};

}  // namespace jelly::appearance
