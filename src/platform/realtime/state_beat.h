#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace jelly::realtime {

// Objects' state is sent this many times per second. Every member of a room sends on the same beat of the
// room's clock, which the service gives each joiner, so that a room's states reach the service together and
// each member gets them all in one datagram instead of one datagram per sender.
inline constexpr double kStateRate = 20.0;
inline constexpr std::int32_t kStateBeatMicros = static_cast<std::int32_t>(1e6 / kStateRate);

// Microseconds from `now` to the next beat of a clock whose beats started at `origin` (both in seconds); a
// time on a beat gives 0.
inline std::int32_t microsToNextBeat(double now, double origin) {
    const double period = 1.0 / kStateRate;
    const double into = std::fmod(std::max(0.0, now - origin), period);
    const auto micros = static_cast<std::int32_t>(std::lround((into > 0.0 ? period - into : 0.0) * 1e6));
    return micros >= kStateBeatMicros ? 0 : micros;
}

}  // namespace jelly::realtime
