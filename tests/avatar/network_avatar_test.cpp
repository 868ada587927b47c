#include <gtest/gtest.h>

#include <set>

#include "appearance/avatar_looks.h"
#include "appearance/sprite_group_tint.h"
#include "avatar/avatar_statics.h"
#include "avatar/avatar_tunables.h"
#include "avatar_fixture.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/spawn_points.h"
#include "harness/local_network.h"
#include "platform/session/network_view.h"
#include "protocol/player_property.h"
#include "support/room_of_players.h"
#include "support/temp_folder.h"

namespace jelly::avatar {
namespace {

using realtime::Value;

// Several player programs in one room, each with the test match scene and avatar template.
class NetworkMatch : public ::testing::Test {
  protected:
    // Must return void because of the ASSERT inside; a failure there leaves this helper, not the
    // test that called it.
    void join(int players) {
        jelly::test::RoomPlan plan(players, root_, "ROOM");
        plan.options.maxPlayers = players;
        plan.gameSeconds = 5;
        plan.setUpClient = [](session::GameSession& s) {
            auto& c = s.client();
            c.registerScene(2, "Game", [](engine::Scene& scene) {
                testing::buildTestMatchScene(scene);
                auto& spawn = scene.client().state().get<core::SpawnPoints>().spawn;
                // Slot k lies at (2k, 10), so an avatar's x tells which slot it took.
                for (size_t k = 0; k < spawn.size(); ++k) spawn[k] = {static_cast<float>(k) * 2, 10, 0};
            });
            c.templates().add("Player", testing::buildTestAvatar);
        };
        ASSERT_TRUE(jelly::test::fillRoom(net_, plan));
    }
    session::GameSession& session(int i) { return net_.session(static_cast<size_t>(i)); }
    // Returns the view id by which other sessions can find this avatar, or 0 after recording a
    // failure.
    std::int32_t spawnAvatar(int i) {
        auto* v = session(i).instantiate("Player");
        EXPECT_NE(v, nullptr);
        return v ? v->viewID() : 0;
    }
    // Reads the player's properties as that player's own client holds them, not as the others see
    // them.
    std::optional<std::int32_t> prop(int i, const char* key) {
        return protocol::intProperty(*session(i).network().localPlayer(), key);
    }

    // Declared before the network, so it is destroyed after it and the folder outlasts the
    // sessions.
    jelly::test::TempFolder root_{"jelly-avatar"};
    harness::LocalNetwork net_;
};

// Session 0 watches the avatar that session 1 owns; the same view id finds both copies. The remote
// copy must be set up as an enemy with a trigger collider, and its position must come from
// replication.
TEST_F(NetworkMatch, ARemoteAvatarIsAnEnemyBehindTheConeAndMovesOnlyByReplication) {
    join(2);
    const auto id = spawnAvatar(1);
    ASSERT_TRUE(net_.runUntil([&] { return session(0).view(id) != nullptr; }, 2));
    net_.frames(3);
    auto& remote = session(0).view(id)->gameObject();
    auto* move = remote.getComponent<CharacterMovement>();
    EXPECT_FALSE(move->isLocal());
    EXPECT_EQ(remote.tag(), "Enemy");
    EXPECT_EQ(remote.layer(), core::Layers::BehindFOV);
    EXPECT_TRUE(remote.getComponent<engine::Collider>()->isTrigger());
    EXPECT_FALSE(remote.findChild("CollisionDetective")->activeSelf());
    EXPECT_EQ(remote.findChild("Dot"), nullptr);
    EXPECT_TRUE(remote.findChild("SpriterObject")->getComponent<engine::SpriteRenderer>()->behindFieldOfView);
    auto& own = session(1).view(id)->gameObject();
    EXPECT_EQ(own.tag(), "Player");
    EXPECT_NE(own.findChild("Dot"), nullptr);

    // This client's stick never moves somebody else's avatar.
    session(0).client().input().setStick(std::string(AvatarTunables::joystickName), {1, 0});
    // The owner walks left; the others see it arrive smoothly, facing left.
    session(1).client().input().setStick(std::string(AvatarTunables::joystickName), {-1, 0});
    // Gives the walk time to reach the observer before the frame-by-frame comparison begins.
    net_.frames(30);
    // The copy's body has no velocity although it is moving, so physics is not what carries it.
    EXPECT_EQ(remote.getComponent<engine::Rigidbody>()->velocity(), (engine::Vec2{0, 0}));
    float lastX = remote.position().x;
    int moves = 0;
    for (int f = 0; f < 30; ++f) {
        net_.frame();
        const float x = remote.position().x;
        EXPECT_LE(x, lastX + 1e-5f);
        // Smoothing moves it every frame, not only when one of the 20 states a second arrives.
        if (x < lastX) ++moves;
        lastX = x;
    }
    // At 60 frames a second, about ten states arrive during these 30 frames. Jumping on arrival
    // would give roughly ten moves; 28 demands smoothing and leaves two frames of slack.
    EXPECT_GE(moves, 28);
    // The copy may trail its owner by 0.2 seconds of walking, which is 0.8 units at speed 4.
    EXPECT_NEAR(remote.position().x, own.position().x, testing::kSpeed * 0.2f);
    EXPECT_LT(remote.findChild("AnimatorObject")->transform().localScale.x, 0);
    EXPECT_TRUE(remote.findChild("AnimatorObject")->getComponent<engine::Animator>()->getBool("Walk"));
    // The copy works out the same depth rule from its y: at y 10 it is -14.6.
    EXPECT_FLOAT_EQ(remote.position().z, remote.position().y / 25 - 15);
}

TEST_F(NetworkMatch, AnOwnerLeavingDuringTheRoundIsReportedOnceAndNotAtRoundEnd) {
    join(3);
    const auto id1 = spawnAvatar(1);
    const auto id2 = spawnAvatar(2);
    ASSERT_TRUE(net_.runUntil([&] { return session(0).view(id1) && session(0).view(id2); }, 2));
    net_.frames(3);
    std::vector<std::pair<std::int32_t, int>> reports;
    avatarStatics(session(0).client()).onRemoteAvatarLeft = [&](std::int32_t actor, int tasks) {
        reports.emplace_back(actor, tasks);
    };
    session(0).view(id1)->gameObject().getComponent<CharacterMovement>()->tasks = 4;
    core::GameData::statics(session(0).client()).gameState = core::GameStates::Playing;
    const auto actor1 = session(1).network().localActor();
    session(1).network().leaveRoom();
    net_.runUntil([&] { return session(0).view(id1) == nullptr; }, 3);
    net_.frames(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(actor1, 4));

    core::GameData::statics(session(0).client()).gameState = core::GameStates::RoundOver;
    session(2).network().leaveRoom();
    net_.runUntil([&] { return session(0).view(id2) == nullptr; }, 3);
    net_.frames(3);
    EXPECT_EQ(reports.size(), 1u);
}

// Session 0 takes 5 and session 2 takes 1. Session 1 then wants 5, finds it taken, and gets 2,
// because the search starts from the bottom and not from the wanted colour. The new colour also
// replaces the saved setting.
TEST_F(NetworkMatch, ALaterPlayerWithATakenColourGetsTheSmallestFreeOne) {
    join(3);
    for (int i = 0; i < 3; ++i) session(i).client().settings().setInt("MyColor", 5);
    session(2).client().settings().setInt("MyColor", 1);
    spawnAvatar(0);
    // A second between spawns lets each choice reach the others before the next player chooses.
    net_.frames(static_cast<int>(1.0 * 60));
    spawnAvatar(2);
    net_.frames(static_cast<int>(1.0 * 60));
    spawnAvatar(1);
    net_.frames(static_cast<int>(1.0 * 60));
    EXPECT_EQ(prop(0, "MyColor"), 5);
    EXPECT_EQ(prop(2, "MyColor"), 1);
    EXPECT_EQ(prop(1, "MyColor"), 2);
    EXPECT_TRUE(session(1).client().log().contains("picking new color"));
    EXPECT_EQ(session(1).client().settings().getInt("MyColor"), 2);
}

TEST_F(NetworkMatch, PlayersStartingTogetherEndWithDistinctColoursAndSlots) {
    join(4);
    for (int i = 0; i < 4; ++i) session(i).client().settings().setInt("MyColor", 7);
    // No frames run between the spawns, so no player can see another's choice yet; the clashes
    // have to be settled in the four seconds that follow.
    for (int i = 0; i < 4; ++i) spawnAvatar(i);
    net_.frames(static_cast<int>(4.0 * 60));
    std::set<std::int32_t> colours, slots;
    for (int i = 0; i < 4; ++i) {
        // A missing colour is stored as -1, so the last check can tell it from a real one.
        colours.insert(prop(i, "MyColor").value_or(-1));
        slots.insert(prop(i, "SpawnID").value_or(-1));
    }
    EXPECT_EQ(colours.size(), 4u);
    EXPECT_EQ(slots.size(), 4u);
    EXPECT_FALSE(colours.count(-1));
}

TEST_F(NetworkMatch, WhenEveryOtherColourIsTakenTheChoiceIsEleven) {
    join(11);
    // The ten others claim 1 to 10 directly, without avatars, which leaves 11 as the one colour
    // not held by another player.
    for (int i = 1; i <= 10; ++i) session(i).network().setLocalPlayerProperties({{"MyColor", Value(i)}});
    net_.frames(5);
    session(0).client().settings().setInt("MyColor", 3);
    spawnAvatar(0);
    net_.frames(static_cast<int>(1.0 * 60));
    EXPECT_EQ(prop(0, "MyColor"), 11);
}

TEST_F(NetworkMatch, TheTenthPlayerTakesTheOneSlotLeftFree) {
    join(10);
    int slot = 0;
    for (int i = 1; i < 10; ++i, ++slot) {
        // Skips 6: players 1 to 6 take slots 0 to 5, and players 7 to 9 take slots 7 to 9.
        if (slot == 6) ++slot;
        session(i).network().setLocalPlayerProperties({{"SpawnID", Value(slot)}});
    }
    net_.frames(5);
    const auto id = spawnAvatar(0);
    net_.frames(2);
    EXPECT_EQ(prop(0, "SpawnID"), 6);
    const auto at = session(0).view(id)->gameObject().position();
    // Slot 6 lies at x = 6 * 2 = 12.
    EXPECT_FLOAT_EQ(at.x, 12);
    EXPECT_FLOAT_EQ(at.y, 10);
}

TEST_F(NetworkMatch, MalformedAppearanceValuesAreIgnoredAndLogged) {
    join(2);
    const auto id = spawnAvatar(1);
    net_.frames(static_cast<int>(1.0 * 60));
    auto& seen = session(0).view(id)->gameObject();
    auto* body = seen.findChild("SpriterObject")->getComponent<appearance::SpriteGroupTint>();
    const float hue = body->element->hueRotation;
    session(1).network().setLocalPlayerProperties({{"MyColor", Value(3.0f)}, {"MyHat", Value(250)}});
    net_.frames(5);
    EXPECT_EQ(body->element->hueRotation, hue);
    EXPECT_TRUE(session(0).client().log().contains("Ignored player property MyColor"));
    EXPECT_TRUE(session(0).client().log().contains("Ignored player property MyHat"));
}

}  // namespace
}  // namespace jelly::avatar
