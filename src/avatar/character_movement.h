#pragma once

#include <cstdint>

#include "core/open_screens.h"
#include "core/screen_guards.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::engine {
class Rigidbody;
class SoundSource;
class Animator;
}  // namespace jelly::engine

namespace jelly::avatar {

// The avatar's central behaviour. On the owner's client it turns the joystick into velocity, walking look,
// footsteps and facing, and carries the vision cone's apex; on every client it keeps the avatar's depth in
// step with its height. It decides once, at start, whether its avatar is the local one or a remote one.
class CharacterMovement : public engine::Component {
  public:
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // Reads the joystick into `movementDirection` (normalised) and `movementSpeed` (0..1).
    void readJoystick();
    // Owner only: the body's velocity is mD x mS x MBS while the avatar may move, else zero.
    void applyVelocity(engine::Vec2 mD, float mS, float MBS);
    // Owner only: facing, footsteps and the "Walk" flag of the active look.
    void animateTowards(engine::Vec2 mD, float mS);
    // applyVelocity then animateTowards.
    void moveAndAnimate(engine::Vec2 mD, float mS, float MBS) {
        applyVelocity(mD, mS, MBS);
        animateTowards(mD, mS);
    }
    // True while no guarded screen is open and no meeting alert is under way.
    bool isCapableOfMove() const;
    // True for the avatar of this client's own player (decided at start).
    bool isLocal() const { return local_; }
    // True while the avatar's player is alive (its kill logic says so; alive when it has none).
    bool isPlayerAlive() const;

    float baseSpeed = 1;
    engine::Vec2 movementDirection{};
    float movementSpeed = 0;
    engine::Rigidbody* rb = nullptr;
    // The living and the ghost look (objects carrying the animation state machines).
    engine::ObjectId AnimatorObject = 0;
    engine::ObjectId AnimatorObject_Dead = 0;
    engine::ObjectId SpriterObject = 0;
    engine::ObjectId SpriterObject_Dead = 0;
    // The vision cone object (local avatar only).
    engine::ObjectId fov = 0;
    engine::SoundSource* audioSource = nullptr;
    bool isWalking = false;
    float lastMd = 1;
    engine::Vec3 joystickMove{};
    // The object whose collider takes bullets; enabled on the local avatar only.
    engine::ObjectId bulletCollider = 0;
    // The vision circle.
    engine::ObjectId visionCircle = 0;
    // The player who created this avatar.
    std::int32_t player = 0;
    std::int32_t MyRole = 1;
    int tasks = 0;
    float xSize = 1;
    engine::ObjectId bodyTint = 0;
    engine::ObjectId jellyTint = 0;
    bool aimEnabled = true;
    // The weapon, whose rotation is the aim.
    engine::ObjectId playerAimWeapon = 0;

  private:
    // The teleport, task, kill, vote, chat and start screens: while one is open the avatar stands still.
    core::OpenScreens blockingScreens_{
        core::ScreenTags::TeleportChooser,   core::ScreenTags::Task, core::ScreenTags::Kill,
        core::ScreenTags::VoteConfirmScreen, core::ScreenTags::Chat, core::ScreenTags::StartSequence};
    engine::GameObject* object(engine::ObjectId id) const;
    engine::Animator* activeLook() const;
    void setUpLocal();
    void setUpRemote();
    void pauseFootsteps();
    void stopFootsteps();
    bool decideLocal() const;

    bool local_ = false;
    bool gone_ = false;
};

}  // namespace jelly::avatar
