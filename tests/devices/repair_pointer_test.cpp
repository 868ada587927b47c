#include "devices/repair_pointer.h"

#include <gtest/gtest.h>

namespace jelly::devices {
namespace {

using engine::Vec2;

struct PlaceCase {
    const char* what;
    Vec2 screenPoint;
    Vec2 target;  // in the world, the camera standing at the origin
    bool arrow;
    Vec2 at;
    float angle;
};

TEST(RepairPointerTest, NearOrPastTheBorderAnArrowSitsSixtyPixelsInsideAndPointsAtTheTarget) {
    const Vec2 screen{1280, 720};
    const PlaceCase cases[] = {
        {"on the screen", {400, 300}, {-3, -1}, false, {400, 300}, 270},
        {"off to the right", {2000, 500}, {20, 2}, true, {1220, 500}, 5.7106f},
        {"off to the right and above", {2000, 900}, {20, 8}, true, {1220, 660}, 21.8014f},
        {"off to the left", {-300, 360}, {-15, 0}, true, {60, 360}, 180},
        {"below", {640, -100}, {0, -10}, true, {640, 60}, 270},
        {"just inside the margin", {60, 360}, {-10, 0}, true, {60, 360}, 180},
        {"one pixel further in", {61, 360}, {-10, 0}, false, {61, 360}, 270},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = RepairPointer::place(c.screenPoint, screen, {0, 0}, c.target);
        EXPECT_EQ(p.arrow, c.arrow);
        EXPECT_FLOAT_EQ(p.at.x, c.at.x);
        EXPECT_FLOAT_EQ(p.at.y, c.at.y);
        EXPECT_NEAR(p.angle, c.angle, 1e-3);
    }
}

}  // namespace
}  // namespace jelly::devices
