#include "app/game/screen_vision.h"

#include "avatar/character_movement.h"
#include "avatar/field_of_view.h"
#include "core/game_data.h"
#include "platform/engine/scene.h"

namespace jelly::game {

namespace {
// The vision circle's scale is the seeing distance times this factor; the darkness opening is that distance.
constexpr float kCircleScalePerUnit = 0.16502f;
}  // namespace

render::Vision screenVision(const engine::Scene& scene) {
    render::Vision v;
    engine::GameObject* me = scene.findWithTag("Player");
    auto* movement = me ? me->getComponent<avatar::CharacterMovement>() : nullptr;
    if (!movement) return v;

    // The game's own objects say what the player sees: the ghost view shown (a dead player, or the waiting
    // room) lifts the cone, and the darkness overlay turned off (the player died) lifts the darkness.
    const core::GameData* data = core::GameData::statics(scene.client()).gameData;
    auto shown = [&](engine::ObjectId id) {
        const engine::GameObject* o = id ? scene.findById(id) : nullptr;
        return o && o->activeInHierarchy() && !o->isBeingDestroyed();
    };
    const bool ghostView = data && shown(data->ghostVision);
    const bool darknessOverlay = !data || shown(data->darknessCover);

    if (auto* fov = scene.findComponent<avatar::FieldOfView>();
        fov && fov->isActiveAndEnabled() && !ghostView) {
        const auto& verts = fov->mesh.vertices;
        // The mesh's last vertex is never used by a triangle; the fan is the apex and the rim before it.
        if (verts.size() >= 4)
            for (size_t i = 0; i + 1 < verts.size(); ++i) v.cone.push_back(verts[i].xy());
    }

    const engine::GameObject* cam = scene.find("cam");
    const engine::GameObject* dark = cam ? cam->findChild("Darkness") : nullptr;
    const engine::GameObject* dot = movement->visionCircle ? scene.findById(movement->visionCircle) : nullptr;
    if (darknessOverlay && dark && dark->activeInHierarchy() && dark->transform().localScale.x > 0 && dot &&
        dot->activeInHierarchy()) {
        v.darkness = true;
        v.centre = me->position().xy();
        v.radius = dot->transform().localScale.x / kCircleScalePerUnit;
    }
    return v;
}

}  // namespace jelly::game
