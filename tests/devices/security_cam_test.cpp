#include <gtest/gtest.h>

#include <string>

#include "core/game_data.h"
#include "core/match_event_hub.h"
#include "core/subscription.h"
#include "device_match.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "tasks/task_match_events.h"

namespace jelly::devices::testing {
namespace {

class CameraTest : public DeviceMatch {
  public:
    // Every security camera of every client plays that clip.
    bool allCameras(const char* clip) {
        // Cameras are found by name prefix, so a client without a single match would pass
        // unnoticed.
        for (int i = 0; i < kPlayers; ++i)
            for (auto* o : scene(i).objects())
                if (o->name().rfind("SecurityCamera", 0) == 0)
                    if (!o->getComponent<engine::ClipPlayer>()->isPlaying(clip)) return false;
        return true;
    }
    engine::Vec2 station() { return named(0, "CameraStation")->position().xy(); }
    void watch(int i, float dx) {
        moveTo(i, station() + engine::Vec2{dx, 0});
        pressAction(i);
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_NE(named(i, "SEC_CAMERAS"), nullptr);
        ASSERT_TRUE(named(i, "SEC_CAMERAS")->activeSelf()) << "the views show while the screen is open";
    }
    bool watching(int i) { return core::GameData::statics(client(i)).gameData->isGlobalWatching; }
};

TEST_F(CameraTest, TheCamerasRecordWhileAnybodyWatchesAndTheRemainingWatcherReAnnounces) {
    std::vector<std::pair<std::int32_t, bool>> seenBy2;
    auto sub = core::MatchEventHub::of<tasks::WatchingChanged>(client(2)).subscribe(
        [&](const tasks::WatchingChanged& e) { seenBy2.emplace_back(e.actor, e.on); });
    EXPECT_TRUE(allCameras("Cam_NoRecord"));
    watch(1, -0.6f);
    watch(2, 0.6f);
    seconds(1.6);
    EXPECT_TRUE(allCameras("Camera_Record"));

    ASSERT_TRUE(press(1, "TaskClose"));
    EXPECT_FALSE(core::GameData::statics(client(1)).gameData->isLocalWatching);
    EXPECT_FALSE(named(1, "SEC_CAMERAS")->activeSelf());
    seconds(0.2);
    for (int i = 0; i < kPlayers; ++i) EXPECT_TRUE(watching(i)) << "client " << i << " after the re-announce";
    seconds(2);
    EXPECT_TRUE(allCameras("Camera_Record")) << "one player still watches";

    ASSERT_TRUE(press(2, "TaskClose"));
    seconds(0.2);
    for (int i = 0; i < kPlayers; ++i) EXPECT_FALSE(watching(i)) << "client " << i;
    seconds(1.6);
    EXPECT_TRUE(allCameras("Cam_NoRecord"));
    const std::vector<std::pair<std::int32_t, bool>> expected = {
        {actor(1), true}, {actor(2), true}, {actor(1), false}, {actor(2), true}, {actor(2), false}};
    EXPECT_EQ(seenBy2, expected) << "the calls as the second watcher's client took them";
}

TEST_F(CameraTest, AScreenTakenAwayByAMeetingStillStopsTheWatching) {
    watch(1, 0);
    seconds(0.2);
    ASSERT_TRUE(watching(0));
    core::GameData::destroyAllScreens(scene(1), false);
    seconds(0.2);
    EXPECT_FALSE(core::GameData::statics(client(1)).gameData->isLocalWatching);
    for (int i = 0; i < kPlayers; ++i) EXPECT_FALSE(watching(i)) << "client " << i;
}

}  // namespace
}  // namespace jelly::devices::testing
