#pragma once

namespace jelly::devices {

// Scene values of the devices: name, value and meaning in one place (seconds unless said otherwise).
struct DeviceTunables {
    // Into the vanish or appear sequence: the avatar's look switches and the pad is ready again.
    static constexpr double padReArm = 0.25;
    // After the switch, how long the pad keeps the teleport effect.
    static constexpr double padEffectHold = 1.6;
    // The teleport effect removes itself this long after it starts.
    static constexpr double effectLife = 3.0;
    // The vanish and appear clips of the avatar and the effect's clip.
    static constexpr double vanishClip = 0.4;
    static constexpr double effectClip = 0.6;
    // The door-trap button's cooldown (whole seconds) and its look while it cools down.
    static constexpr int doorCooldown = 20;
    static constexpr float dimmedAlpha = 0.4f;
    // How long a door trap stays shut, and how long the secret door stays open: the doors' clips.
    static constexpr double doorShutClip = 8.0;
    static constexpr double secretDoorOpenClip = 4.0;
    // The cameras check every this often whether they should show that someone is watching.
    static constexpr double camRecordPeriod = 1.5;
    // The full map's "Hide" clip and the delay after which the map is removed.
    static constexpr double mapHide = 0.3;
    // Depths of a camera view and of its cone's origin.
    static constexpr float cctvViewZ = -120;
    static constexpr float cctvConeZ = -40;
};

}  // namespace jelly::devices
