#include "avatar/avatar_sight.h"

#include <algorithm>

#include "avatar/vision_range.h"
#include "core/avatar_directory.h"
#include "core/event_router.h"
#include "core/known_roles.h"
#include "core/subscription.h"
#include "platform/engine/client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::avatar {

namespace {

struct SightRegistration {
    core::Subscription held;
};

}  // namespace

bool AvatarSight::sees(engine::Client& client, std::int32_t receiver, std::int32_t actor) {
    auto* eye = core::AvatarDirectory::avatarOfPlayer(client, receiver);
    auto* seen = core::AvatarDirectory::avatarOfPlayer(client, actor);
    if (!eye || !seen) return false;
    // Either one's sight will do: a deserter aims at what it sees, and its target must hear of the shot.
    const float reach =
        std::max(VisionRange::fullDistance(client, core::drawnRole(client, receiver).value_or(-1)),
                 VisionRange::fullDistance(client, core::drawnRole(client, actor).value_or(-1)));
    return engine::distance(eye->position().xy(), seen->position().xy()) <= reach;
}

void AvatarSight::install(engine::Client& client) {
    client.state().get<SightRegistration>().held = core::EventRouter::of(client).setSight(
        [&client](std::int32_t receiver, std::int32_t actor) { return sees(client, receiver, actor); });
}

}  // namespace jelly::avatar
