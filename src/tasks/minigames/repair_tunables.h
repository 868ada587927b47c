#pragma once

namespace jelly::tasks {

// Scene values of the two repair mini-games (the fuse box and the dirty teleport panel).
struct RepairTunables {
    // Fuses: how many are stuck, how many plays of the prying clip free one, and the clip's length (s).
    static constexpr int fuseCount = 3;
    static constexpr int fusePlays = 2;
    static constexpr double fuseClip = 0.35;
    // A freed fuse falls with this acceleration (canvas pixels per second squared: gravity scale 3) and
    // counts once it is this low in the panel.
    static constexpr float fuseFall = 3 * 981.0f;
    static constexpr float fuseGone = -500.0f;
    // The waits of the repair's end: the swipe, then the put, then the repair itself (seconds).
    static constexpr double swipeWait = 0.3;
    static constexpr double putWait = 0.9;
    // Dirt: how many spots the panel holds, how many must go, and the wiping clip's length (s).
    static constexpr int dirtSpots = 10;
    static constexpr int dirtToClean = 10;
    static constexpr double wipeClip = 0.4;
};

}  // namespace jelly::tasks
