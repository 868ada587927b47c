#pragma once

#include <gtest/gtest.h>

#include <string>

#include "appearance/client_inventory.h"
#include "content/game_scene.h"
#include "harness/local_network.h"
#include "menus/menu_install.h"
#include "menus/menu_names.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"
#include "support/room_of_players.h"
#include "support/temp_folder.h"

namespace jelly::menus::test {

// Players on the shipped map with the menus installed, in the waiting room of one room.
class MenuFixture : public ::testing::Test {
  protected:
    void startMatch(int n) {
        jelly::test::RoomPlan plan(n, root_);
        plan.gameSeconds = 5;
        plan.setUpClient = [](session::GameSession& s) {
            ASSERT_EQ(
                content::GameScene::registerFromFile(s.client(), JELLY_ASSETS_DIR "/maps/base.json", nullptr),
                "");
            MenuInstall::installClient(s.client());
        };
        ASSERT_TRUE(jelly::test::fillRoom(net_, plan));
        // The avatars' own first publishes are through before a test acts.
        net_.frames(90);
    }
    session::GameSession& player(size_t i) { return *net_.sessions().at(i); }
    engine::Scene& sceneOf(size_t i) { return player(i).client().scene(); }
    bool press(size_t i, std::string_view control) {
        return engine::controls::press(sceneOf(i), std::string(control));
    }
    // Escape, as the window hands it to the game.
    void escape(size_t i) {
        auto& input = player(i).client().input();
        input.pressKey(engine::Key::Escape);
        net_.frame();
        input.releaseKey(engine::Key::Escape);
        net_.frame();
    }
    std::filesystem::path inventoryFile(size_t i) {
        return appearance::ClientInventory::of(player(i).client()).file();
    }

    jelly::test::TempFolder root_{"jelly-menus"};
    harness::LocalNetwork net_;
};

}  // namespace jelly::menus::test
