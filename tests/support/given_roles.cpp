#include "support/given_roles.h"

#include <map>

#include "core/known_roles.h"
#include "core/roles.h"
#include "platform/session/game_session.h"
#include "round/role_audience.h"

namespace jelly::test {

void giveRoles(harness::LocalNetwork& net, const std::vector<std::int32_t>& roles) {
    std::map<std::int32_t, std::int32_t> draw;
    core::RoleCounts counts;
    for (size_t i = 0; i < roles.size() && i < net.size(); ++i) {
        draw[net.session(i).network().localActor()] = roles[i];
        ++(roles[i] == core::Roles::Deserter    ? counts.deserters
           : roles[i] == core::Roles::Detective ? counts.detectives
                                                : counts.innocents);
    }
    for (size_t i = 0; i < net.size(); ++i) {
        auto& session = net.session(i);
        auto& known = core::KnownRoles::of(session.client());
        known.forget();
        const auto me = session.network().localActor();
        const auto mine = draw.find(me);
        for (const auto& [actor, role] : draw) {
            if (session.network().isReferee()) known.drew(actor, role);
            if (mine != draw.end() && round::RoleAudience::mayKnow(me, mine->second, actor, role))
                known.learn(actor, role);
        }
        known.setCounts(counts);
    }
}

}  // namespace jelly::test
