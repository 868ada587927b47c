#pragma once

namespace jelly::menus {

// What the menus are tuned by: name, value and meaning in one place.
struct MenuTunables {
    // Seconds after a scene starts before its language controller applies the stored language, so that the
    // localisation has its tables.
    static constexpr double setLanguageDelay = 1.25;
    // Seconds one press of the exit control is counted for.
    static constexpr double exitPressSeconds = 1.0;
    // Presses counted at once that take the player out.
    static constexpr int exitPresses = 3;
    // Lengths of the menus' closing clips.
    static constexpr double hideOptionsSeconds = 0.2;
    static constexpr double closeLeaveSeconds = 0.2;
};

}  // namespace jelly::menus
