#include "devices/minimap.h"

#include <gtest/gtest.h>

#include "core/game_data.h"
#include "core/match_event_hub.h"
#include "device_match.h"
#include "devices/full_map.h"
#include "meetings/meeting_match_events.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"

namespace jelly::devices::testing {
namespace {

class MinimapTest : public DeviceMatch {
  public:
    engine::Vec2 canvasPlace(engine::ObjectId id) {
        return scene(0).findById(id)->getComponent<engine::RectTransform>()->anchoredPosition;
    }
};

TEST_F(MinimapTest, BothMapsPlaceThePlayerBetweenTheWorldsCorners) {
    auto& m = Minimap::statics(client(0));
    ASSERT_TRUE(m.started) << "the local avatar set the small map up";
    EXPECT_FALSE(Minimap::statics(client(0)).startedFull);
    FullMap::openFullMap(client(0));
    frames(2);
    ASSERT_TRUE(m.startedFull);
    const auto smallFar = canvasPlace(m.map2dEnd);
    const auto fullFar = canvasPlace(m.map2dEndFull);
    ASSERT_GT(smallFar.x, 0);
    ASSERT_GT(fullFar.y, 0);
    struct Case {
        const char* what;
        const char* corner;
        float at;  // 0 at point A, 1 at point B
    };
    const Case cases[] = {{"at the map's origin", "map3dParent", 0},
                          {"at the far corner", "map3dEnd", 1},
                          {"half way", nullptr, 0.5f}};
    const auto a = named(0, "map3dParent")->position().xy();
    const auto b = named(0, "map3dEnd")->position().xy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        avatar(0, 0)->setPosition(a + (b - a) * c.at);
        frames(1);
        const auto small = canvasPlace(m.playerInMap);
        const auto full = canvasPlace(m.playerInMapFull);
        EXPECT_NEAR(small.x, -smallFar.x * c.at, 1e-3) << "the small map moves the other way";
        EXPECT_NEAR(small.y, -smallFar.y * c.at, 1e-3);
        EXPECT_NEAR(full.x, fullFar.x * c.at, 1e-3);
        EXPECT_NEAR(full.y, fullFar.y * c.at, 1e-3);
    }
}

TEST_F(MinimapTest, TheFullMapCopiesTheTaskMarkersOfTheSmallMapOnce) {
    auto* small = named(0, "MINIMAPA")->findChild("Minimap")->findChild("MAPA_BG");
    for (auto* group : small->children())
        for (auto* step : group->children()) step->setActive(false);
    small->findChild("2")->findChild("3")->setActive(true);
    FullMap::openFullMap(client(0));
    frames(2);
    auto* tasks = named(0, "Tasks");
    ASSERT_NE(tasks, nullptr);
    int shown = 0;
    for (auto* group : tasks->children())
        for (auto* step : group->children())
            if (step->activeInHierarchy()) {
                ++shown;
                EXPECT_EQ(group->name() + "/" + step->name(), "2/3");
            }
    EXPECT_EQ(shown, 1);
}

TEST_F(MinimapTest, AMeetingClosesTheFullMapAndTheButtonOpensItAgain) {
    FullMap::openFullMap(client(0));
    frames(2);
    ASSERT_NE(named(0, "FullMap"), nullptr);
    core::MatchEventHub::of<meetings::MeetingCalled>(client(0)).emit({actor(1), -1, -1});
    frames(2);
    EXPECT_EQ(named(0, "FullMap"), nullptr);
    EXPECT_FALSE(core::GameData::statics(client(0)).fullMapShown);
    EXPECT_FALSE(Minimap::statics(client(0)).startedFull) << "the marker stops with its map";
    ASSERT_TRUE(press(0, "MapButton"));
    EXPECT_NE(named(0, "FullMap"), nullptr);
}

}  // namespace
}  // namespace jelly::devices::testing
