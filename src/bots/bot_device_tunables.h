#pragma once

namespace jelly::bots {

// How bots use the devices: name, value and meaning in one place (seconds unless said otherwise).
struct BotDeviceTunables {
    // The chance that a deserter makes its getaway through a pad after a kill.
    static constexpr float getawayChance = 0.6f;
    // A getaway that has not reached a pad by then is given up.
    static constexpr double getawayLimit = 12.0;
    // Between two presses on the pads and the chooser: past the vanish and appear clips, which drop presses.
    static constexpr double padPressGap = 0.8;
    // The most pads a traveller skips through before it appears.
    static constexpr int maxHops = 2;
    // How often a deserter with innocents in sight thinks of shutting a door, and the chance it does.
    static constexpr double doorThinkEvery = 6.0;
    // No door is shut in the first seconds of a round.
    static constexpr double firstDoorAfter = 15.0;
    static constexpr float doorChance = 0.35f;
    // The door-trap buttons a full map may carry.
    static constexpr int maxDoorIds = 8;
    // The chance that an innocent with nothing to do goes to watch the cameras.
    static constexpr float watchChance = 0.2f;
    // The detective's first scan comes this long into play (drawn between the two), the next this long after
    // a scan; with no points on the tablet it looks again after `scanNoPoints`.
    static constexpr double scanFirstMin = 15.0;
    static constexpr double scanFirstMax = 40.0;
    static constexpr double scanAgainMin = 30.0;
    static constexpr double scanAgainMax = 70.0;
    static constexpr double scanNoPoints = 60.0;
    // A player this close stands well inside the scanner's range (world units).
    static constexpr float scanNear = 3.5f;
    // The list is given this long to show somebody before the detective closes the tablet.
    static constexpr double scanListWait = 1.5;
};

}  // namespace jelly::bots
