/*
 * Copies the target's x and y to the camera rig while keeping the rig's own z, and leaves it in
 * place when the target is unset or gone.
 */
#include "avatar/follow_camera.h"

#include "platform/engine/scene.h"

namespace jelly::avatar {

void FollowCamera::lateUpdate() {
    auto* t = target_ ? scene().findById(target_) : nullptr;
    if (!t) return;
    const auto at = t->position();
    const auto me = gameObject().position();
    if (me.x != at.x || me.y != at.y) gameObject().setPosition(engine::Vec3{at.x, at.y, me.z});
}

}  // namespace jelly::avatar
