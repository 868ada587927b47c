#include "avatar/pace_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "avatar/avatar_tunables.h"
#include "avatar_fixture.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/landing_spots.h"
#include "core/spawn_points.h"
#include "harness/local_network.h"
#include "platform/session/network_view.h"
#include "support/room_of_players.h"
#include "support/temp_folder.h"

namespace jelly::avatar {
namespace {

constexpr int kGameScene = 2;
// A pad of the test scene, and far enough from where the avatar stands that no walk or lag reaches it.
constexpr engine::Vec2 kPad{40, 0};
constexpr engine::Vec2 kFar{-40, 0};

// Two players in play: player 0 is the room's host and so its referee; player 1 owns the avatar it watches.
class PaceCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        jelly::test::RoomPlan plan(2, root_, "PACE");
        plan.gameSeconds = 5;
        plan.setUpClient = [](session::GameSession& s) {
            s.client().registerScene(kGameScene, "Game", [](engine::Scene& scene) {
                testing::buildTestMatchScene(scene);
                auto& spawn = scene.client().state().get<core::SpawnPoints>().spawn;
                for (size_t k = 0; k < spawn.size(); ++k) spawn[k] = {static_cast<float>(k) * 2, 10, 0};
                scene.client().state().get<core::LandingSpots>().spots = {kPad};
            });
            s.client().templates().add("Player", testing::buildTestAvatar);
        };
        ASSERT_TRUE(jelly::test::fillRoom(net_, plan));
        spawn();
    }
    // Makes player 1's avatar, standing at `at` from its first state on when given.
    void spawn(std::optional<engine::Vec2> at = std::nullopt) {
        auto* v = net_.session(1).instantiate("Player");
        ASSERT_NE(v, nullptr);
        if (at) v->gameObject().setPosition(*at);
        id_ = v->viewID();
        for (size_t i = 0; i < 2; ++i)
            core::GameData::statics(net_.session(i).client()).gameState = core::GameStates::Playing;
        ASSERT_TRUE(net_.runUntil([&] { return net_.session(0).view(id_) != nullptr; }, 2));
        net_.frames(10);
    }
    engine::GameObject& own() { return net_.session(1).view(id_)->gameObject(); }
    std::uint64_t putBacks() { return net_.session(0).client().state().get<PaceCounters>().putBacks; }
    void jumpTo(engine::Vec2 at) {
        own().setPosition(at);
        net_.frames(30);
    }

    jelly::test::TempFolder root_{"jelly-pace"};
    harness::LocalNetwork net_;
    std::int32_t id_ = 0;
};

TEST_F(PaceCheckTest, AnAvatarMovedFarInOneStateIsPutBackWhereItStood) {
    const auto stood = own().position().xy();
    jumpTo(kFar);
    EXPECT_EQ(putBacks(), 1u);
    EXPECT_NEAR(engine::distance(own().position().xy(), stood), 0, 0.05f)
        << "the owner's own avatar went back";
    // Back in its place, it walks on untouched.
    net_.session(1).client().input().setStick(std::string(AvatarTunables::joystickName), {1, 0});
    net_.frames(60);
    EXPECT_EQ(putBacks(), 1u);
    EXPECT_GT(own().position().x, stood.x + 2);
}

// What an honest player does that the check must take: none of these is put back.
TEST_F(PaceCheckTest, WalkingPadsMeetingsAndReloadsPutNobodyBack) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"walking for two seconds",
         [&] {
             net_.session(1).client().input().setStick(std::string(AvatarTunables::joystickName), {0, 1});
             net_.frames(120);
             net_.session(1).client().input().setStick(std::string(AvatarTunables::joystickName), {0, 0});
         }},
        {"a teleport pad",
         [&] {
             jumpTo(kPad + engine::Vec2{0.3f, 0});
         }},
        {"a meeting's seat",
         [&] {
             jumpTo({4, 10});
         }},
        {"anywhere while the meeting holds the round",
         [&] {
             core::GameData::statics(net_.session(0).client()).gameState = core::GameStates::Meeting;
             jumpTo(kFar);
             core::GameData::statics(net_.session(0).client()).gameState = core::GameStates::Playing;
             net_.frames(10);
         }},
        {"the next round's avatar made far from the last one",
         [&] {
             // Between rounds the scene reloads and every player makes its avatar anew.
             const auto old = id_;
             for (size_t i = 0; i < 2; ++i)
                 core::GameData::statics(net_.session(i).client()).gameState = core::GameStates::RoundOver;
             net_.session(1).network().destroyObject(old);
             ASSERT_TRUE(net_.runUntil([&] { return net_.session(0).view(old) == nullptr; }, 2));
             spawn(engine::Vec2{20, -30});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = putBacks();
        c.act();
        EXPECT_EQ(putBacks(), before);
    }
    EXPECT_EQ(putBacks(), 0u);
}

// A put-back call from anybody but the referee moves nothing.
TEST_F(PaceCheckTest, APutBackFromAPlayerIsRefused) {
    const auto stood = own().position().xy() + engine::Vec2{1, 0};
    own().setPosition(stood);
    net_.frames(10);
    // The owner's own call to itself: its sender is not the referee.
    auto& owner = net_.session(1).network();
    owner.callTo(id_, "PutBackAvatar", {owner.localActor()}, {realtime::Value(500), realtime::Value(500)});
    net_.frames(10);
    EXPECT_NEAR(engine::distance(own().position().xy(), stood), 0, 0.05f);
    EXPECT_EQ(putBacks(), 0u);
}

}  // namespace
}  // namespace jelly::avatar
