#pragma once

#include <functional>
#include <string>

#include "kills/bullet_type.h"
#include "kills/kill_names.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace jelly::engine {
class ClipPlayer;
}

namespace jelly::kills {

// On the avatar's weapon pivot, mirrored with the living look: the owner aims with the right stick; a shot
// plays the firing clip, whose events release the bullet and end the shot.
class PlayerAimWeapon : public engine::Component {
  public:
    void awake() override;
    void start() override;
    void update() override;

    // Turns the pivot towards the right stick (owner only, outside the dead zone, while aiming is on).
    void handleAiming();
    // Keeps the weapon the right way round for the side the avatar faces, and turns the avatar to its aim.
    void correctAim();
    // Starts a shot of the given type: the firing hand shows, the clip plays, facing and aim freeze.
    void startShot(BulletType _bulletType);
    // Clip event: releases the bullet.
    void releaseBullet() { showBullet(); }
    // Clip event at the end of the shot: aiming and facing follow the stick again.
    void endShot();
    // Creates the muzzle flash and the bullet at the muzzle, flying at the aim's angle.
    void showBullet();

    // The pivot's rotation as the avatar's replicated state carries it.
    float aimRotation() const;
    // Applies an aim received for a remote avatar.
    void applyReplicatedAim(float rotation);
    // True while the firing clip does not hold facing and aim.
    bool aimEnabled() const { return aimEnabled_; }

    // The avatar's movement mirrors these: its `aimEnabled` flag and its `animateTowards` turn towards a
    // direction. Unset, the weapon keeps the flag itself and turns the living look directly.
    std::function<void(bool)> setAimEnabled;
    std::function<void(engine::Vec2 direction)> animateTowards;

    // Whether this weapon shows the aim of a remote avatar itself; off when the avatar's replication does it.
    bool appliesReplicatedAim = true;

    std::string flashTemplate{KillNames::flashTemplate};
    std::string bullet{KillNames::bulletTemplate};
    BulletType bulletType = BulletType::impostor;

  private:
    void setAim(bool enabled);
    engine::GameObject* avatar() const;
    engine::GameObject* look() const;
    engine::GameObject* part(std::string_view name) const;
    bool lookFacesLeft() const;

    engine::ClipPlayer* shootAnimation_ = nullptr;
    // The avatar with the network view found last, asked for several times a frame; checked before each use.
    mutable engine::Handle<> avatar_;
    bool aimEnabled_ = true;
    float xSize_ = 1;
};

}  // namespace jelly::kills
