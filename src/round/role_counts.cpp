#include "round/role_counts.h"

#include "core/core_tunables.h"
#include "core/room_rule_values.h"

namespace jelly::round {

RoleCounts RoleCounts::forRoom(int players, const core::RoomRuleValues& rules) {
    RoleCounts c;
    if (players < core::CoreTunables::detectiveFromPlayers) return c;
    // "enabledet" is 0 or 1 once truncated; anything else out of range is read as its toggle.
    c.detective = rules.isOn("enabledet") ? 1 : 0;
    c.deserters = rules.whole("deserters") > 1 ? 2 : 1;
    c.innocents = core::CoreTunables::maxRoomPlayers - c.deserters - c.detective;
    return c;
}

}  // namespace jelly::round
