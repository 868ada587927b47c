/*
 * Builds a local date-time from the system clock by shifting the UTC seconds to wall-clock time
 * and counting them from year 1 in 100 ns ticks.
 */
#include "appearance/net_date_time.h"

#include <chrono>
#include <ctime>

namespace jelly::appearance {

NetDateTime NetDateTime::now() {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    const auto secs = duration_cast<seconds>(sinceEpoch);
    const std::time_t t = static_cast<std::time_t>(secs.count());
    std::tm local{};
    localtime_r(&t, &local);
    // Local times carry wall-clock ticks, as the game's own writer stores them.
    const std::int64_t subTicks = duration_cast<nanoseconds>(sinceEpoch - secs).count() / 100;
    // tm_gmtoff is seconds east of UTC: one hour ahead adds 3600.
    const std::int64_t wallSeconds =
        static_cast<std::int64_t>(t) + static_cast<std::int64_t>(local.tm_gmtoff);
    return NetDateTime{kUnixEpochTicks + wallSeconds * 10000000LL + subTicks, 2};
}

}  // namespace jelly::appearance
