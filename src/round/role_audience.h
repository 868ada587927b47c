#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace jelly::round {

// Who may know whose role while a round is played: a player knows its own, the deserters know each other,
// and everybody knows the detective. (An ejection and the round's end show a role to everybody.)
struct RoleAudience {
    static bool mayKnow(std::int32_t viewer, std::int32_t viewerRole, std::int32_t player, std::int32_t role);
    // The actors among `roles` (actor to role) who may know `player`'s role, in actor order.
    static std::vector<std::int32_t> of(std::int32_t player,
                                        const std::map<std::int32_t, std::int32_t>& roles);
};

}  // namespace jelly::round
