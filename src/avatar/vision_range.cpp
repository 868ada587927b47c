#include "avatar/vision_range.h"

#include "avatar/avatar_tunables.h"
#include "core/match_values.h"
#include "core/roles.h"
#include "core/room_rule_values.h"
#include "platform/engine/client.h"

namespace jelly::avatar {

float VisionRange::roleFactor(engine::Client& client, std::int32_t role) {
    const auto& rules = client.state().get<core::RoomRuleValues>();
    return rules.value(role == core::Roles::Deserter ? "desvision" : "inovision");
}

float VisionRange::distance(engine::Client& client, std::int32_t role) {
    return core::MatchValues::values(client).currentVisionDistance * roleFactor(client, role);
}

float VisionRange::fullDistance(engine::Client& client, std::int32_t role) {
    return core::MatchValues::values(client).fullVisionDistance * roleFactor(client, role);
}

float VisionRange::circleScale(engine::Client& client, std::int32_t role) {
    return distance(client, role) * AvatarTunables::visionCircleScalePerUnit;
}

}  // namespace jelly::avatar
