#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/bot_party.h"
#include "app/game/screen_vision.h"
#include "autoplay_fixture.h"
#include "content/game_setup.h"
#include "core/alive_status.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "kills/kill_names.h"
#include "platform/engine/scene.h"

namespace jelly::app {
namespace {

// With --autoplay a bot plays the person's own client: it creates the room, the party joins by the code, the
// round starts and the person's avatar moves without anybody touching the input.
class AutoplayRound : public test::AutoplayFixture {
  protected:
    void start(int bots, std::uint64_t seed) {
        ASSERT_EQ(begin("jelly-autoplay", bots, seed), "");
        ASSERT_TRUE(run([&] { return me_->network().inRoom() && me_->network().isHost(); }, 30))
            << "the person's client creates the room";
        ASSERT_TRUE(run([&] { return state() == core::GameStates::Playing; }, 120))
            << "the party comes in and the person's client starts the round";
    }
};

TEST_F(AutoplayRound, APersonsClientPlaysARoundByItself) {
    ASSERT_NO_FATAL_FAILURE(start(3, 7));
    engine::GameObject* avatar = scene().findWithTag("Player");
    ASSERT_NE(avatar, nullptr);
    const engine::Vec2 from{avatar->position().x, avatar->position().y};
    EXPECT_TRUE(run(
        [&] {
            const float dx = avatar->position().x - from.x, dy = avatar->position().y - from.y;
            return dx * dx + dy * dy > 4;
        },
        30))
        << "the avatar walks with nobody at the keys";

    // What the screen hides follows the game's own objects: alive, the cone and the darkness; once the
    // death turns the darkness overlay off and shows the ghost view, the whole map.
    const auto alive = game::screenVision(scene());
    EXPECT_GE(alive.cone.size(), 4u);
    EXPECT_TRUE(alive.darkness);
    const auto& data = core::GameData::statics(me_->client());
    ASSERT_NE(data.gameData, nullptr);
    scene().findById(data.gameData->darknessCover)->setActive(false);
    scene().findById(data.gameData->ghostVision)->setActive(true);
    const auto ghost = game::screenVision(scene());
    EXPECT_TRUE(ghost.cone.empty()) << "the ghost sees everybody";
    EXPECT_FALSE(ghost.darkness) << "no darkness around the ghost";
}

// A living player sees a dead one's body vanish, and its hand and gun with it: no gun floats in the air.
TEST_F(AutoplayRound, ADeadPlayersGunHidesWithItsBody) {
    auto deadOther = [&]() -> engine::GameObject* {
        for (auto* o : scene().objects()) {
            if (o->tag() == "Player") continue;
            auto* status = o->getComponent<core::AliveStatus>();
            if (status && !status->isPlayerAliveNow()) return o;
        }
        return nullptr;
    };
    auto meAlive = [&] {
        auto* me = scene().findWithTag("Player");
        auto* status = me ? me->getComponent<core::AliveStatus>() : nullptr;
        return status && status->isPlayerAliveNow();
    };
    // The first of a few fixed seeds whose round has somebody shot while the person lives.
    engine::GameObject* dead = nullptr;
    for (std::uint64_t seed = 1; seed <= 8 && !dead; ++seed) {
        TearDown();
        ASSERT_NO_FATAL_FAILURE(start(5, seed));
        ASSERT_TRUE(run([&] { return deadOther() != nullptr || state() != core::GameStates::Playing; }, 200));
        if (meAlive()) dead = deadOther();
    }
    ASSERT_NE(dead, nullptr) << "somebody is shot while the person lives in one of the seeds' rounds";
    net_->frames(90);  // the body's vanish plays out
    engine::GameObject* gun = nullptr;
    for (auto* o : scene().objects())
        if (o->name() == kills::KillNames::weapon &&
            o->getComponentInParent<core::AliveStatus>() == dead->getComponent<core::AliveStatus>())
            gun = o;
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->activeInHierarchy()) << "the dead player's gun is hidden with its body";
}

}  // namespace
}  // namespace jelly::app
