#include "round/role_audience.h"

#include "core/roles.h"

namespace jelly::round {

bool RoleAudience::mayKnow(std::int32_t viewer, std::int32_t viewerRole, std::int32_t player,
                           std::int32_t role) {
    if (viewer == player || role == core::Roles::Detective) return true;
    return role == core::Roles::Deserter && viewerRole == core::Roles::Deserter;
}

std::vector<std::int32_t> RoleAudience::of(std::int32_t player,
                                           const std::map<std::int32_t, std::int32_t>& roles) {
    std::vector<std::int32_t> out;
    const auto it = roles.find(player);
    if (it == roles.end()) return out;
    for (const auto& [viewer, viewerRole] : roles)
        if (mayKnow(viewer, viewerRole, player, it->second)) out.push_back(viewer);
    return out;
}

}  // namespace jelly::round
