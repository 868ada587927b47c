#include "kills/bullet_stopper.h"

#include <string>

#include "kills/kill_names.h"
#include "kills/projectile.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"

namespace jelly::kills {

void BulletStopper::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(std::string(KillNames::tagBullet))) return;
    if (auto* b = other.gameObject().getComponent<Projectile>()) b->burstAndRemove();
}

}  // namespace jelly::kills
