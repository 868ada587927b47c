#pragma once

namespace jelly::kills {

// Scene values of the kill, its cooldown, the death and the weapon: name, value and meaning in one place.
struct KillTunables {
    // Kill cooldown seconds at program start, until a round or a shot sets it.
    static constexpr int initialKillCooldown = 20;
    // The referee takes a shot this many seconds before the shooter's cooldown runs out on its own clock: the
    // shooter's label counts whole seconds from its own moment, and the shot travels with lag.
    static constexpr double shotCooldownMargin = 2.0;
    // Seconds between two ticks of the kill cooldown.
    static constexpr double cooldownTick = 1.0;
    // Alpha of the cooldown label while counting; at zero the label is invisible.
    static constexpr float labelAlphaCounting = 0.5f;
    // Seconds between two refreshes of the avatar's own kill trigger area.
    static constexpr double triggerRefresh = 2.0;
    // Seconds from the hit to the death: the victim still counts as alive meanwhile, then the body appears.
    static constexpr double deathDelay = 4.2;
    // Depth of the death smoke (in front of everything on the map) and of the paw print.
    static constexpr float poofZ = -20.0f;
    static constexpr float pawZ = -10.0f;
    // The paw print sits this far above the dying avatar.
    static constexpr float pawYOffset = 0.5f;
    // The right stick must pass this on one axis before it aims.
    static constexpr float aimDeadZone = 0.1f;
    // The aim point lies this far along the stick from the avatar.
    static constexpr float aimReach = 10.0f;
    // Degrees per radian, as the aim takes it.
    static constexpr float degreesPerRadian = 57.29578f;
    // Bullet speed in world units per second.
    static constexpr float bulletSpeed = 20.0f;
    // Bullet trigger box side (world units).
    static constexpr float bulletBox = 0.2f;
    // A bullet that meets nothing is removed after this many seconds (it would be far off the map by then).
    static constexpr double bulletLifetime = 5.0;
    // The muzzle lies this far ahead of the weapon pivot, outside the avatar's own box.
    static constexpr float muzzleDistance = 0.8f;
    // The firing clip: its length and the moment its event releases the bullet (seconds).
    static constexpr double shotClipLength = 0.3;
    static constexpr double shotRelease = 0.1;
    // How long the muzzle flash, the impact puff, the death smoke and the paw print stay (seconds).
    static constexpr double flashLifetime = 0.15;
    static constexpr double impactLifetime = 0.4;
    static constexpr double poofLifetime = 1.0;
    static constexpr double pawLifetime = 3.0;
    // Length of the body plate's "show" clip (seconds).
    static constexpr double bodyShowLength = 0.5;
    // Side of the body's report area (world units).
    static constexpr float bodyArea = 1.5f;
    // The avatar's own kill trigger area (world units).
    static constexpr float killTriggerBox = 1.2f;
};

}  // namespace jelly::kills
