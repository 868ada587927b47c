#include "avatar/vision_overrides.h"

#include "avatar/avatar_tunables.h"
#include "core/game_data.h"
#include "core/match_values.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::avatar {

namespace {

void setConeDepth(engine::Scene& scene, float z) {
    auto* data = core::GameData::statics(scene.client()).gameData;
    // The id registered in the game data is tried first; the lookup by name covers an unset id or
    // one whose object is gone.
    auto* cone = data && data->fov ? scene.findById(data->fov) : nullptr;
    if (!cone) cone = scene.find("FieldOfView");
    if (!cone) return;
    auto p = cone->localPosition();
    cone->setLocalPosition({p.x, p.y, z});
}

void setDarknessScale(engine::Scene& scene, float s) {
    auto* cam = scene.find("cam");
    auto* dark = cam ? cam->findChild("Darkness") : nullptr;
    if (!dark) return;
    dark->transform().localScale = {s, s, 1};
    dark->touchTransform();
}

}  // namespace

void VisionOverrides::meetingStarted(engine::Scene& scene) {
    core::MatchValues::values(scene.client()).currentVisionDistance = AvatarTunables::meetingVisionDistance;
    setConeDepth(scene, AvatarTunables::coneDepthInMeeting);
    setDarknessScale(scene, AvatarTunables::darknessScaleInMeeting);
}

void VisionOverrides::meetingEnded(engine::Scene& scene, bool localAlive) {
    auto& v = core::MatchValues::values(scene.client());
    v.currentVisionDistance = v.fullVisionDistance;
    if (!localAlive) return;
    setConeDepth(scene, AvatarTunables::coneDepthInPlay);
    setDarknessScale(scene, AvatarTunables::darknessScaleInPlay);
}

}  // namespace jelly::avatar
