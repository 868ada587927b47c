#pragma once

namespace jelly::core {
struct RoomRuleValues;
}

namespace jelly::round {

// How many of each role the host draws for a round.
struct RoleCounts {
    int deserters = 1;
    int detective = 0;
    // Innocents: the room's limit minus the other two, so everybody not drawn otherwise becomes one.
    int innocents = 9;

    // The counts for a room of n players under the room's rules ("deserters", "enabledet").
    static RoleCounts forRoom(int players, const core::RoomRuleValues& rules);
};

}  // namespace jelly::round
