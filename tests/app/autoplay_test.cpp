#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/bot_party.h"
#include "app/game/game_setup.h"
#include "app/game/screen_vision.h"
#include "core/game_data.h"
#include "core/game_states.h"

namespace jelly::app {
namespace {

// With --autoplay a bot plays the person's own client: it creates the room, the party joins by the code, the
// round starts and the person's avatar moves without anybody touching the input.
TEST(Autoplay, APersonsClientPlaysARoundByItself) {
    const auto root =
        std::filesystem::temp_directory_path() / ("jelly-autoplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    {
        session::LocalNetwork net;
        auto& me = net.addSession("player", root, 7);
        ASSERT_EQ(game::installGame(me.client()), "");
        me.client().loadScene(0);
        BotParty party;
        std::string error;
        ASSERT_TRUE(party.add(net, 3, 7, game::assetsDir(), &error)) << error;
        ASSERT_TRUE(party.autoplay(me, 4, game::assetsDir(), &error)) << error;
        auto run = [&](auto pred, double seconds) {
            return net.runUntil(
                [&] {
                    party.step(me);
                    return pred();
                },
                seconds);
        };
        ASSERT_TRUE(run([&] { return me.network().inRoom() && me.network().isHost(); }, 30))
            << "the person's client creates the room";
        ASSERT_TRUE(run(
            [&] { return core::GameData::statics(me.client()).gameState == core::GameStates::Playing; }, 120))
            << "the party comes in and the person's client starts the round";
        engine::GameObject* avatar = me.client().scene().findWithTag("Player");
        ASSERT_NE(avatar, nullptr);
        const engine::Vec2 start{avatar->position().x, avatar->position().y};
        EXPECT_TRUE(run(
            [&] {
                const float dx = avatar->position().x - start.x, dy = avatar->position().y - start.y;
                return dx * dx + dy * dy > 4;
            },
            30))
            << "the avatar walks with nobody at the keys";

        // What the screen hides follows the game's own objects: alive, the cone and the darkness; once the
        // death turns the darkness overlay off and shows the ghost view, the whole map.
        auto& scene = me.client().scene();
        const auto alive = game::screenVision(scene);
        EXPECT_GE(alive.cone.size(), 4u);
        EXPECT_TRUE(alive.darkness);
        const auto& data = core::GameData::statics(me.client());
        ASSERT_NE(data.gameData, nullptr);
        scene.findById(data.gameData->Darkness)->setActive(false);
        scene.findById(data.gameData->FOVDEAD)->setActive(true);
        const auto ghost = game::screenVision(scene);
        EXPECT_TRUE(ghost.cone.empty()) << "the ghost sees everybody";
        EXPECT_FALSE(ghost.darkness) << "no darkness around the ghost";
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace jelly::app
