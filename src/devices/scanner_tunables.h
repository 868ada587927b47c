#pragma once

#include "platform/engine/math.h"

namespace jelly::devices {

// Scene values of the detective's scanner: name, value and meaning in one place (seconds unless said
// otherwise).
struct ScannerTunables {
    // The scan's countdown (whole seconds) and the time between two of its ticks.
    static constexpr int scanSeconds = 35;
    static constexpr double tick = 1.0;
    // From a finished countdown to the verdict, and from the verdict to the announcement.
    static constexpr double verdictDelay = 1.0;
    static constexpr double announceDelay = 2.5;
    // How long the tablet waits, after the verdict delay, for the referee's verdict.
    static constexpr double verdictWait = 5.0;
    // An interrupted scan leaves its error on the tablet this long before the tablet hides.
    static constexpr double interruptedHide = 3.0;
    // The range is switched off this long as the list opens, so everybody already in it enters anew.
    static constexpr double reEnable = 0.05;
    // The range's box around the local avatar (world units): who stands in it is "near".
    static constexpr engine::Vec2 rangeSize{9, 9};
    // The list's rows on the canvas.
    static constexpr float rowHeight = 64;
};

}  // namespace jelly::devices
