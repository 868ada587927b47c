#include "content/aim_link_install.h"

#include "avatar/character_movement.h"
#include "kills/player_aim_weapon.h"
#include "platform/engine/game_object.h"

namespace jelly::content {

void AimLinkInstall::onAvatar(engine::GameObject& player) {
    auto* move = player.getComponent<avatar::CharacterMovement>();
    auto* weapon = player.getComponentInChildren<kills::PlayerAimWeapon>(true);
    if (!move || !weapon) return;
    // The movement carries the aim to the others and faces the look; the weapon only asks it to.
    move->playerAimWeapon = weapon->gameObject().id();
    weapon->appliesReplicatedAim = false;
    weapon->setAimEnabled = [move](bool enabled) { move->aimEnabled = enabled; };
    weapon->animateTowards = [move](engine::Vec2 direction) {
        move->animateTowards(direction, move->movementSpeed);
    };
}

}  // namespace jelly::content
