#pragma once

#include <string_view>

namespace jelly::kills {

// Names of the kill's templates, controls, children, clips and tags that code finds by name.
struct KillNames {
    // Templates.
    static constexpr std::string_view bodyTemplate = "Gelatina";
    static constexpr std::string_view bulletTemplate = "Bullet";
    static constexpr std::string_view impactTemplate = "BulletPoof";
    static constexpr std::string_view poofTemplate = "Poof";
    static constexpr std::string_view pawTemplate = "Paw";
    static constexpr std::string_view flashTemplate = "ShootFlash";
    // Screen controls: the kill button (its name is also its input name) and the cooldown label.
    static constexpr std::string_view killButton = "KillButton";
    static constexpr std::string_view killTimeText = "KillTimeText";
    // Avatar parts added for the kill.
    static constexpr std::string_view weapon = "Weapon";
    static constexpr std::string_view muzzle = "canon";
    static constexpr std::string_view handNormal = "handNormal";
    static constexpr std::string_view handAnimation = "handAnimation";
    static constexpr std::string_view killTrigger = "KillTrigger";
    static constexpr std::string_view dot = "dot";
    // Body parts.
    static constexpr std::string_view bodyPlate = "plato";
    static constexpr std::string_view bodyJelly = "gelatina";
    // Clips and animation parameters.
    static constexpr std::string_view shotClip = "shoot";
    static constexpr std::string_view showClip = "show";
    static constexpr std::string_view deadFlag = "Dead";
    // The right-hand stick.
    static constexpr std::string_view rightStick = "right";
    // Tags.
    static constexpr std::string_view tagPlayer = "Player";
    static constexpr std::string_view tagEnemy = "Enemy";
    static constexpr std::string_view tagDead = "Dead";
    static constexpr std::string_view tagMap = "map";
    static constexpr std::string_view tagBullet = "bullet";
    static constexpr std::string_view tagBody = "Body";
    // The scene where the kill trigger stays off.
    static constexpr std::string_view propHuntScene = "GamePropHunt";
};

}  // namespace jelly::kills
