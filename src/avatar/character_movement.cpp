#include "avatar/character_movement.h"

#include <algorithm>
#include <string>

#include "appearance/avatar_looks.h"
#include "avatar/avatar_exit.h"
#include "avatar/avatar_statics.h"
#include "avatar/avatar_tunables.h"
#include "avatar/depth_rule.h"
#include "avatar/field_of_view.h"
#include "avatar/follow_camera.h"
#include "avatar/vision_range.h"
#include "core/alive_status.h"
#include "core/avatar_parts.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/layers.h"
#include "platform/engine/animator.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"

namespace jelly::avatar {

namespace {

using core::AvatarParts;

// Walks the whole subtree, but marks just the renderers present at the time of the call.
void markBehindFieldOfView(engine::GameObject& o) {
    for (auto* r : o.getComponents<engine::SpriteRenderer>()) r->behindFieldOfView = true;
    for (auto* c : o.children()) markBehindFieldOfView(*c);
}

}  // namespace

// Id 0 means no object, and an object already being destroyed counts as absent, so callers need a
// single null check.
engine::GameObject* CharacterMovement::object(engine::ObjectId id) const {
    auto* o = id ? scene().findById(id) : nullptr;
    return o && !o->isBeingDestroyed() ? o : nullptr;
}

bool CharacterMovement::isPlayerAlive() const {
    auto* status = gameObject().getComponent<core::AliveStatus>();
    return status == nullptr || status->isPlayerAliveNow();
}

bool CharacterMovement::decideLocal() const {
    auto* view = gameObject().getComponent<session::NetworkView>();
    // Without a network (a scene on its own) the avatar is the player's own.
    return !view || !view->session() || view->isMine();
}

bool CharacterMovement::isCapableOfMove() const {
    return !blockingScreens_.any(scene()) &&
           core::GameData::statics(client()).gameState != core::GameStates::Meeting;
}

void CharacterMovement::onEnable() {
    auto* sprites = gameObject().findChild(std::string(AvatarParts::Sprites));
    if (auto* clips = sprites ? sprites->getComponent<engine::ClipPlayer>() : nullptr)
        clips->play(std::string(AvatarParts::clipVanishBack));
}

void CharacterMovement::start() {
    if (auto* look = object(AnimatorObject)) xSize = std::abs(look->transform().localScale.x);
    if (auto* dot = object(visionCircle)) dot->setActive(false);
    auto* view = gameObject().getComponent<session::NetworkView>();
    if (view && view->session()) player = view->creatorActor();
    avatarStatics(client()).character = gameObject().id();
    if (auto* look = object(AnimatorObject))
        if (auto* a = look->getComponent<engine::Animator>()) a->setBool("Walk", false);
    lastMd = 1;
    gameObject().setName("_player");
    rb = gameObject().getComponent<engine::Rigidbody>();
    local_ = decideLocal();
    if (local_)
        setUpLocal();
    else
        setUpRemote();
    if (auto* data = core::GameData::statics(client()).gameData) data->updateBodyVisibility();
}

void CharacterMovement::setUpLocal() {
    gameObject().setTag("Player");
    if (auto* cam = scene().find("cam"))
        if (auto* follow = cam->getComponent<FollowCamera>()) follow->follow(gameObject().id());
    if (auto* data = core::GameData::statics(client()).gameData) fov = data->fov;
    if (auto* kill = object(bulletCollider))
        if (auto* c = kill->getComponent<engine::Collider>()) c->setEnabled(true);
}

void CharacterMovement::setUpRemote() {
    if (rb) rb->sleep();
    if (auto* kill = object(bulletCollider))
        if (auto* c = kill->getComponent<engine::Collider>()) c->setEnabled(false);
    // Remote avatars never block the local one.
    if (auto* box = gameObject().getComponent<engine::Collider>()) box->setTrigger(true);
    if (auto* detective = gameObject().findChild(std::string(AvatarParts::CollisionDetective)))
        detective->setActive(false);
    gameObject().setTag("Enemy");
    gameObject().setLayer(core::Layers::BehindFOV);
    markBehindFieldOfView(gameObject());
    if (auto* looks = gameObject().getComponent<appearance::AvatarLooks>()) looks->removeMarkerDot();
}

void CharacterMovement::update() {
    auto p = gameObject().position();
    const float z = depthFor(p.y);
    if (p.z != z) gameObject().setPosition(engine::Vec3{p.x, p.y, z});
    if (!local_) return;

    if (auto* dot = object(visionCircle)) {
        const float s = VisionRange::circleScale(client(), MyRole);
        if (dot->transform().localScale.x != s) {
            dot->transform().localScale = {s, s, s};
            dot->touchTransform();
        }
    }
    if (isCapableOfMove()) {
        readJoystick();
        applyVelocity(movementDirection, movementSpeed, baseSpeed);
        animateTowards(movementDirection, movementSpeed);
    } else {
        applyVelocity(movementDirection, 0, 0);
        animateTowards(movementDirection, 0);
        pauseFootsteps();
    }
    if (isPlayerAlive())
        if (auto* cone = object(fov))
            if (auto* f = cone->getComponent<FieldOfView>()) f->origin = gameObject().position();
}

void CharacterMovement::readJoystick() {
    const engine::Vec2 stick = client().input().stick(std::string(AvatarTunables::joystickName));
    joystickMove = {stick.x, stick.y, 0};
    movementDirection = stick;
    const float len = movementDirection.length();
    movementSpeed = std::clamp(len, 0.0f, 1.0f);
    if (len > 0) movementDirection = movementDirection * (1.0f / len);
}

void CharacterMovement::applyVelocity(engine::Vec2 mD, float mS, float MBS) {
    if (!local_ || !rb) return;
    rb->setVelocity(isCapableOfMove() ? mD * (mS * MBS) : engine::Vec2{});
}

// Picks the living or the ghost look by the player's present state; null when that object or its
// animator is missing.
engine::Animator* CharacterMovement::activeLook() const {
    auto* look = object(isPlayerAlive() ? AnimatorObject : AnimatorObject_Dead);
    return look ? look->getComponent<engine::Animator>() : nullptr;
}

void CharacterMovement::pauseFootsteps() {
    // Footsteps that stopped must start again on the next step, so the playing flag is cleared with them.
    isWalking = false;
    if (audioSource && audioSource->isPlaying()) audioSource->pause();
}

void CharacterMovement::stopFootsteps() {
    isWalking = false;
    if (audioSource && audioSource->isPlaying()) audioSource->stop();
}

void CharacterMovement::animateTowards(engine::Vec2 mD, float mS) {
    if (!local_) return;
    engine::Animator* look = activeLook();
    if (isCapableOfMove() && look) {
        if (mD.x > 0) lastMd = 1;
        if (mD.x < 0) lastMd = -1;
        // The living look's object turns even after death, so a revived look faces the right way.
        if (auto* living = object(AnimatorObject); living && aimEnabled) {
            auto& scale = living->transform().localScale;
            const float want = lastMd < 0.1f ? -xSize : xSize;
            if (scale.x != want) {
                scale.x = want;
                living->touchTransform();
            }
        }
        if (mD.x * mD.x + mD.y * mD.y < AvatarTunables::zeroDirectionSquared) {
            pauseFootsteps();
        } else if (!isWalking && isPlayerAlive()) {
            isWalking = true;
            if (audioSource) audioSource->play();
        }
        if (audioSource) audioSource->pitch = mS * AvatarTunables::footstepPitchPerSpeed;
    } else {
        stopFootsteps();
    }
    auto* sprites = gameObject().findChild(std::string(AvatarParts::Sprites));
    if (look && sprites && sprites->activeInHierarchy()) look->setBool("Walk", joystickMove.x != 0);
}

void CharacterMovement::onDestroy() {
    if (gone_) return;
    gone_ = true;
    // Once the round is over the host's reload takes the avatars away; but an avatar taken by a lost
    // connection still sends its player back to the lobby, since no reload will come.
    auto* session = session::GameSession::of(client());
    const bool lostConnection = local_ && session && !session->network().isConnected();
    if (core::GameData::statics(client()).gameState == core::GameStates::RoundOver && !lostConnection) return;
    // A scene that is closing takes every avatar with it; that is not a player going away.
    auto* exit = scene().findComponent<AvatarExit>();
    if (!exit || !exit->live()) return;
    if (local_) {
        exit->returnToLobby();
    } else if (auto& gone = avatarStatics(client()).onRemoteAvatarLeft) {
        gone(player, tasks);
    }
}

}  // namespace jelly::avatar
