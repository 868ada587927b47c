#include "kills/player_aim_weapon.h"

#include <cmath>
#include <string>

#include "core/avatar_directory.h"
#include "core/avatar_parts.h"
#include "core/roles.h"
#include "kills/kill_tunables.h"
#include "kills/projectile.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/session/network_view.h"

namespace jelly::kills {

namespace {

// fmod keeps the sign of its input, so -30 stays -30 and becomes 330, while 390 becomes 30.
float wrap360(float degrees) {
    float e = std::fmod(degrees, 360.0f);
    return e < 0 ? e + 360.0f : e;
}

}  // namespace

void PlayerAimWeapon::awake() {
    onMessage("ShootingParticle", [this] { releaseBullet(); });
    onMessage("stopAnim", [this] { endShot(); });
}

void PlayerAimWeapon::start() {
    shootAnimation_ = gameObject().getComponent<engine::ClipPlayer>();
    // Only the width is kept, because correctAim adds the sign for the side. A width of 0 could
    // not carry a sign, so 1 replaces it.
    if (auto* l = look()) xSize_ = std::abs(l->transform().localScale.x);
    if (xSize_ == 0) xSize_ = 1;
}

engine::GameObject* PlayerAimWeapon::avatar() const {
    // The avatar found before holds while it lives and the pivot still hangs under it.
    if (auto* kept = avatar_.get(scene()))
        for (const engine::GameObject* o = &gameObject(); o; o = o->parent())
            if (o == kept) return kept;
    // The kept avatar is gone or no longer above this pivot, so it is searched for again.
    avatar_.reset();
    if (auto* v = gameObject().getComponentInParent<session::NetworkView>()) {
        avatar_ = engine::Handle<>(&v->gameObject());
        return &v->gameObject();
    }
    // Without a network view the topmost ancestor counts as the avatar. It is not remembered, so a
    // view added later is still found.
    engine::GameObject* top = &gameObject();
    while (top->parent()) top = top->parent();
    return top;
}

engine::GameObject* PlayerAimWeapon::look() const {
    auto* a = avatar();
    return a ? a->findChild(std::string(core::AvatarParts::AnimatorObject)) : nullptr;
}

engine::GameObject* PlayerAimWeapon::part(std::string_view name) const {
    return gameObject().findChild(std::string(name));
}

bool PlayerAimWeapon::lookFacesLeft() const {
    auto* l = look();
    return l && l->transform().localScale.x < 0;
}

void PlayerAimWeapon::update() {
    auto* a = avatar();
    if (!a) return;
    if (core::AvatarDirectory::isMine(*a)) {
        handleAiming();
        return;
    }
    if (!appliesReplicatedAim) return;
    if (auto* v = core::AvatarDirectory::viewOf(*a))
        if (const auto* state = v->latestState()) applyReplicatedAim(state->aim);
}

void PlayerAimWeapon::handleAiming() {
    if (!aimEnabled_) return;
    const engine::Vec2 stick = client().input().stick(std::string(KillNames::rightStick));
    const float dz = KillTunables::aimDeadZone;
    if (!(stick.x > dz || stick.x < -dz || stick.y > dz || stick.y < -dz)) return;
    const engine::Vec2 aimPoint = avatar()->position().xy() + stick * KillTunables::aimReach;
    const engine::Vec2 d = aimPoint - gameObject().position().xy();
    gameObject().setRotationZ(std::atan2(d.y, d.x) * KillTunables::degreesPerRadian);
    correctAim();
}

void PlayerAimWeapon::correctAim() {
    const float e = wrap360(gameObject().rotationZ());
    const bool facingRight = !lookFacesLeft();
    engine::Vec2 direction;
    float b = 0;
    if (e > 90 && e < 270) {
        direction = {-1, 0};
        b = facingRight ? 2 * (e - 180) : 0;
    } else {
        direction = {1, 0};
        if (!facingRight) b = (e > 270 && e < 360) ? 2 * (e - 360) : 2 * e;
    }
    if (animateTowards) {
        animateTowards(direction);
    } else if (auto* l = look()) {
        auto& scale = l->transform().localScale;
        scale.x = direction.x < 0 ? -xSize_ : xSize_;
        l->touchTransform();
    }
    const float c = lookFacesLeft() ? 180.0f : 0.0f;
    gameObject().setRotationZ(e + b + c);
}

void PlayerAimWeapon::startShot(BulletType _bulletType) {
    if (auto* h = part(KillNames::handNormal)) h->setActive(false);
    if (auto* h = part(KillNames::handAnimation)) h->setActive(true);
    if (shootAnimation_) shootAnimation_->play(std::string(KillNames::shotClip));
    setAim(false);
    bulletType = _bulletType;
}

void PlayerAimWeapon::endShot() {
    if (auto* h = part(KillNames::handAnimation)) h->setActive(false);
    if (auto* h = part(KillNames::handNormal)) h->setActive(true);
    setAim(true);
}

void PlayerAimWeapon::setAim(bool enabled) {
    // The own flag and the movement's flag change together, so the avatar cannot turn while the
    // pivot is held.
    aimEnabled_ = enabled;
    if (setAimEnabled) setAimEnabled(enabled);
}

void PlayerAimWeapon::showBullet() {
    auto* shooter = avatar();
    if (!shooter) return;
    // Only a deserter shoots. Another player's shot passed the shot's rule on arrival, and this client may
    // not know that player's role; it refuses only a shooter it knows to play another.
    const auto role = core::AvatarDirectory::roleOf(client(), *shooter);
    if (role ? *role != core::Roles::Deserter : core::AvatarDirectory::isMine(*shooter)) return;
    auto* muzzle = part(KillNames::muzzle);
    if (!muzzle) return;
    scene().instantiate(flashTemplate, muzzle->position(), gameObject().rotationZ(), &gameObject());
    const float pivot = gameObject().rotationZ();
    const float rotation = lookFacesLeft() ? pivot - 180.0f : pivot;
    auto* shot = scene().instantiate(bullet, muzzle->position(), rotation);
    if (!shot) return;
    if (auto* b = shot->getComponent<kills::Projectile>()) {
        b->bulletType = bulletType;
        b->shooterViewId = core::AvatarDirectory::viewIdOf(*shooter);
    }
}

float PlayerAimWeapon::aimRotation() const {
    return gameObject().rotationZ();
}

void PlayerAimWeapon::applyReplicatedAim(float rotation) {
    // A shot in progress keeps the pivot where the shot left it, as on the owner.
    if (aimEnabled_) gameObject().setRotationZ(rotation);
}

}  // namespace jelly::kills
