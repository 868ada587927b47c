/*
 * Checks how long a sender waits for the next beat counted from the room's origin, on worked cases
 * that fit a beat every 50000 micros.
 */
#include "platform/realtime/state_beat.h"

#include <gtest/gtest.h>

namespace jelly::realtime {
namespace {

TEST(StateBeat, MicrosToTheNextBeatOfTheRoomsClock) {
    struct Case {
        double now;
        double origin;
        std::int32_t micros;
    };
    // 100.049 with origin 3.0 is 97.049 s in, 1 ms before the beat at 97.05, so 1000; before the
    // origin the wait is 0.
    const Case cases[] = {
        {0.0, 0.0, 0},        {0.01, 0.0, 40000},       {0.05, 0.0, 0}, {1.02, 1.0, 30000},
        {100.049, 3.0, 1000}, {100.0001, 100.0, 49900}, {2.0, 5.0, 0},  {7.35, 0.1, 0},
    };
    for (const Case& c : cases) {
        const std::int32_t got = microsToNextBeat(c.now, c.origin);
        EXPECT_NEAR(got, c.micros, 1) << "now " << c.now << " origin " << c.origin;
        EXPECT_GE(got, 0);
        EXPECT_LT(got, kStateBeatMicros);
    }
}

}  // namespace
}  // namespace jelly::realtime
