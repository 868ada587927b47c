#include "avatar/parallax_layer.h"

#include "avatar/avatar_tunables.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"

namespace jelly::avatar {

void parallax::start() {
    auto p = gameObject().position();
    startposx = p.x;
    startposy = p.y;
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) leght = r->size.x;
}

void parallax::update() {
    auto* c = cam ? scene().findById(cam) : nullptr;
    if (!c) return;
    auto at = c->position();
    gameObject().setPosition(engine::Vec3{at.x * parallaxEffect + startposx,
                                          startposy + at.y * parallaxEffect, AvatarTunables::parallaxDepth});
}

}  // namespace jelly::avatar
