#include "kills/projectile.h"

#include <cmath>

#include "core/avatar_directory.h"
#include "kills/kill_controller.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"

namespace jelly::kills {

void Projectile::start() {
    bc_ = gameObject().getComponent<engine::Collider>();
    rb_ = gameObject().getComponent<engine::Rigidbody>();
    const float r = gameObject().rotationZ() * engine::kDegToRad;
    if (rb_) rb_->setVelocity(engine::Vec2{std::cos(r), std::sin(r)} * speed);
}

bool Projectile::isShooter(const engine::GameObject& o) const {
    auto* controller = o.getComponentInParent<KillController>();
    return shooterViewId != 0 && controller &&
           core::AvatarDirectory::viewIdOf(controller->gameObject()) == shooterViewId;
}

void Projectile::onTriggerEnter(engine::Collider& other) {
    if (burst_) return;
    engine::GameObject& touched = other.gameObject();
    const std::string& tag = touched.tag();
    client().log().info(tag);
    // The shot leaves from the shooter's own hand; its own avatar never stops it.
    if (isShooter(touched)) return;
    if (tag == KillNames::tagMap) {
        burstAndRemove();
    } else if (tag == KillNames::tagPlayer || tag == KillNames::tagEnemy) {
        // Every client's copy bursts on a living avatar; only the referee's copy decides the hit.
        burstAndRemove();
        KillController::hitDecision(touched, bulletType, shooterViewId);
    }
}

void Projectile::burstAndRemove() {
    if (burst_) return;
    burst_ = true;
    if (rb_) rb_->setVelocity({});
    scene().instantiate(impactTemplate, gameObject().position(), gameObject().rotationZ());
    scene().destroy(gameObject());
}

}  // namespace jelly::kills
