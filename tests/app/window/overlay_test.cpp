/*
 * Checks the overlay's text and frame rate using invented millisecond timestamps, so the result
 * does not depend on real time. A counter inside one value callback shows when the overlay asks
 * for values.
 */
#include "app/window/overlay.h"

#include <gtest/gtest.h>

namespace jelly::window {
namespace {

TEST(WindowOverlay, F3BoxShowsFramesPerSecondAndAddedValues) {
    Overlay overlay;
    int pings = 0;
    overlay.addLine("ping", [&] { return std::to_string(++pings * 10) + " ms"; });
    overlay.addLine("messages/s", [] { return std::string("42"); });
    EXPECT_TRUE(overlay.lines().empty()) << "hidden until toggled";
    EXPECT_EQ(pings, 0) << "values are not asked for while hidden";

    // 61 frames 1000/60 ms apart: one second holds 60 frames.
    for (int i = 0; i <= 60; ++i) overlay.countFrame(static_cast<std::uint64_t>(10000 + i * 1000 / 60));
    // Integer division puts the stamps at 0, 16, 33, 50 and so on up to 1000 ms, so the gaps are
    // uneven and the rate gets a tolerance.
    EXPECT_NEAR(overlay.framesPerSecond(), 60, 0.5);

    overlay.toggle();
    // Kept in a variable because another call would ask again and give "ping: 20 ms".
    auto lines = overlay.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "fps: 60");
    EXPECT_EQ(lines[1], "ping: 10 ms");
    EXPECT_EQ(lines[2], "messages/s: 42");
    overlay.toggle();
    EXPECT_TRUE(overlay.lines().empty());
}

}  // namespace
}  // namespace jelly::window
