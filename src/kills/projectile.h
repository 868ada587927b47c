#pragma once

#include <cstdint>
#include <string>

#include "kills/bullet_type.h"
#include "kills/kill_names.h"
#include "kills/kill_tunables.h"
#include "platform/engine/component.h"

namespace jelly::engine {
class Collider;
class Rigidbody;
}  // namespace jelly::engine

namespace jelly::kills {

// One client's copy of a shot: flies straight at constant speed and bursts on walls and avatars; the
// referee's copy runs the hit decision for the avatar it touches.
class Projectile : public engine::Component {
  public:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    // Leaves an impact puff and removes the Projectile; a Projectile bursts once.
    void burstAndRemove();
    bool hasBurst() const { return burst_; }

    float speed = KillTunables::bulletSpeed;
    std::string impactTemplate{KillNames::impactTemplate};
    BulletType bulletType = BulletType::impostor;
    // The shooter's network object id.
    std::int32_t shooterViewId = 0;

  private:
    bool isShooter(const engine::GameObject& o) const;
    engine::Rigidbody* rb_ = nullptr;
    engine::Collider* bc_ = nullptr;
    bool burst_ = false;
};

}  // namespace jelly::kills
