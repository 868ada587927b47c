#include "avatar/parallax_layer.h"

#include "avatar/avatar_tunables.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"

namespace jelly::avatar {

void ParallaxLayer::start() {
    auto p = gameObject().position();
    startX = p.x;
    startY = p.y;
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) width = r->size.x;
}

void ParallaxLayer::update() {
    auto* c = cam ? scene().findById(cam) : nullptr;
    if (!c) return;
    auto at = c->position();
    gameObject().setPosition(engine::Vec3{at.x * parallaxEffect + startX, startY + at.y * parallaxEffect,
                                          AvatarTunables::parallaxDepth});
}

}  // namespace jelly::avatar
