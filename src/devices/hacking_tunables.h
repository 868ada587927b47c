#pragma once

namespace jelly::devices {

// Scene values of the hack points and the sabotage: name, value and meaning in one place.
struct HackingTunables {
    // Seconds between two ticks of the teleport alarm.
    static constexpr double alarmTick = 1.0;
    // The pointer shows this far above a repair spot (world units).
    static constexpr float pointerLift = 1.5f;
    // The pointer turns into an edge arrow within this many canvas pixels of the screen's border.
    static constexpr float pointerMargin = 60.0f;
    // The cross over a target on the screen is turned this far (degrees).
    static constexpr float crossRotation = 270.0f;
    // Length of the tablet's hide clips (seconds).
    static constexpr double tabletHide = 0.3;
    // Length of one cycle of the siren's flashing clip (seconds).
    static constexpr double sirenCycle = 0.8;
};

}  // namespace jelly::devices
