#include "core/role_counts.h"

#include "core/core_tunables.h"
#include "core/room_rule_values.h"

namespace jelly::core {

RoleCounts RoleCounts::forRoom(int players, const customData& rules) {
    RoleCounts c;
    if (players < CoreTunables::detectiveFromPlayers) return c;
    // "enabledet" is 0 or 1 once truncated; anything else out of range is read as its toggle.
    c.detective = rules.isOn("enabledet") ? 1 : 0;
    c.desertors = rules.whole("deserters") > 1 ? 2 : 1;
    c.travellers = CoreTunables::maxRoomPlayers - c.desertors - c.detective;
    return c;
}

}  // namespace jelly::core
