#include <gtest/gtest.h>

#include <filesystem>

#include "appearance/client_inventory.h"
#include "appearance/save_load_object.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"
#include "support/temp_folder.h"

namespace jelly::appearance {
namespace {

// A player program whose lobby and match scenes load the inventory, as the game's do.
class InventoryInPlayTest : public ::testing::Test {
  protected:
    // The flag given to SaveLoadObject separates the two scenes: isMenu is true after scene 1 and
    // false after scene 2.
    InventoryInPlayTest()
        : client_({"inventory", engine::Folders::under(root_), 1, engine::LogLevel::Error, nullptr}) {
        client_.registerScene(1, "Rooms", [](engine::Scene& s) {
            s.createObject("SaveLoad").addComponent<SaveLoadObject>(true);
        });
        client_.registerScene(2, "Game", [](engine::Scene& s) {
            s.createObject("SaveLoad").addComponent<SaveLoadObject>(false);
        });
    }
    bool problemShown() { return client_.scene().find(SaveLoadObject::problemWindow) != nullptr; }

    // Declared before client_, whose constructor takes its folders from this path; it also
    // outlives the client on destruction.
    jelly::test::TempFolder root_{"jelly-inventory-play"};
    engine::Client client_;
};

TEST_F(InventoryInPlayTest, AnUnreadableFileIsToldOnceOnScreenAndPlayGoesOnWithoutSaving) {
    const auto file = ClientInventory::of(client_).file();
    // The path exists but cannot be opened as a file, which is a different failure from missing or
    // damaged bytes.
    std::filesystem::create_directories(file / "inside");
    client_.loadScene(1);
    client_.frames(2);
    ASSERT_TRUE(problemShown());
    EXPECT_TRUE(ClientInventory::isMenu(client_));
    ASSERT_TRUE(engine::controls::press(client_.scene(), SaveLoadObject::problemClose));
    client_.frames(2);
    EXPECT_FALSE(problemShown());
    client_.loadScene(2);
    client_.frames(2);
    EXPECT_FALSE(problemShown()) << "told once";
    EXPECT_FALSE(ClientInventory::isMenu(client_));
    // Confirming and counting a leave would normally change the record and save it, so this pair
    // tries to provoke a write.
    ClientInventory::confirmLeave(client_);
    ClientInventory::countConfirmedLeave(client_);
    EXPECT_TRUE(std::filesystem::is_directory(file)) << "nothing was saved over it";
}

TEST_F(InventoryInPlayTest, ALeaveCutShortByTheSceneChangeIsCountedOnceInTheLobby) {
    client_.loadScene(2);
    client_.frames(2);
    ClientInventory::confirmLeave(client_);
    client_.loadScene(1);
    client_.frames(2);
    client_.loadScene(1);
    client_.frames(2);
    EXPECT_EQ(ClientInventory::of(client_).savedGame.inventory.exitButtonPressed, 1);
    EXPECT_TRUE(std::filesystem::exists(ClientInventory::of(client_).file()));
    EXPECT_FALSE(problemShown());
}

}  // namespace
}  // namespace jelly::appearance
