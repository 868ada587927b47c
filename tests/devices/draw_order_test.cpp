/*
 * Checks on client 0 that a station's sorting order follows the avatar's position above or below
 * it, while its depth follows from its own height on the map. The avatar is moved through its
 * owner's client and the station is read after the move has arrived.
 */
#include <gtest/gtest.h>

#include "avatar/avatar_statics.h"
#include "device_match.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"

namespace jelly::devices::testing {
namespace {

using DrawOrderTest = DeviceMatch;

// A station is drawn over an avatar standing behind it (higher on the map) and under one in front of it.
TEST_F(DrawOrderTest, AnAvatarBehindAStationIsDrawnBehindIt) {
    auto* station = named(0, "CameraStation")->findChild("Active");
    ASSERT_NE(station, nullptr);
    auto* registered = scene(0).findById(avatar::avatarStatics(client(0)).character);
    ASSERT_NE(registered, nullptr);
    // The station is compared with the avatar registered in statics, but moveTo() needs a player
    // index, so the owner is found by comparing objects.
    int owner = -1;
    for (int i = 0; i < kPlayers; ++i)
        if (avatar(0, i) == registered) owner = i;
    ASSERT_GE(owner, 0) << "the registered avatar is a player's";
    const auto at = station->position().xy();
    struct Case {
        const char* where;
        float dy;
        bool stationInFront;
    };
    const Case cases[] = {{"behind the station", 1.5f, true}, {"in front of it", -1.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        moveTo(owner, at + engine::Vec2{0, c.dy});
        const int stationOrder = station->getComponent<engine::SpriteRenderer>()->sortingOrder;
        // The avatar side is taken as order 0, so a positive station order means drawn in front.
        const int avatarOrder = 0;
        EXPECT_EQ(stationOrder > avatarOrder, c.stationInFront) << "station order " << stationOrder;
        // Depth depends on the station's y alone, so both cases expect the same value: y = 50
        // gives 50 / 25 - 15 = -13.
        EXPECT_FLOAT_EQ(station->position().z, at.y / 25 - 15) << "the depth rule";
    }
}

}  // namespace
}  // namespace jelly::devices::testing
