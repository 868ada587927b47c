#pragma once

#include <cstdint>
#include <string>

#include "core/alive_status.h"
#include "kills/bullet_type.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::engine {
class Collider;
}

namespace jelly::kills {

// One per avatar: the kill trigger of the local avatar, the hit decision on the referee's client and the
// death that every client plays.
class KillController : public engine::Component, public core::AliveStatus {
  public:
    void start() override;
    void update() override;

    bool isPlayerAliveNow() const override { return isPlayerAlive; }

    // Plays the shooter's shot on this client: the weapon's firing animation releases the bullet.
    void playShot(engine::GameObject* killer, BulletType bulletType);
    // Runs the death of `enemy` on this client (killer is passed along for the record only).
    void killPlayer(engine::GameObject* enemy, engine::GameObject* killer);
    // True while no guarded screen is open, no meeting alert runs and the start screen is gone.
    bool isCapableOfMove() const;
    // A bullet touched `touched` on this client: on the referee, kills it when it is a living non-deserter's
    // avatar and its shooter still lives, and tells the room.
    static void hitDecision(engine::GameObject& touched, BulletType bulletType, std::int32_t shooterViewId);
    // True on the client that decides hits and deaths: the room's referee (a lone client judges itself).
    static bool judgesHits(engine::Client& client);
    // False before the round starts and once it is over: no hit, kill or death is decided then.
    static bool roundOn(engine::Client& client);
    // The controller of this client's own avatar, or nullptr.
    static KillController* local(engine::Scene& scene);

    // False once the death has completed; a dying avatar still counts as alive.
    bool isPlayerAlive = true;
    // True from the hit until the death completes, so a repeated kill broadcast starts no second death.
    bool isDying = false;
    bool isMine = false;
    std::string scene_;
    // The avatar's own trigger area, on while the deserter could kill.
    engine::ObjectId ownTrigger = 0;

  private:
    bool killTriggerHolds() const;
    void fire();
    void becomeGhostHere();
    engine::Routine state();
    engine::Routine showBody(engine::ObjectId enemy);
};

}  // namespace jelly::kills
