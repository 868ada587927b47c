#include <gtest/gtest.h>

#include <string>

#include "appearance/client_inventory.h"
#include "appearance/customize_character.h"
#include "appearance/customize_window.h"
#include "appearance/preview_looks.h"
#include "content/game_scene.h"
#include "harness/local_network.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"
#include "protocol/player_property.h"
#include "round/match_manager.h"
#include "support/room_of_players.h"
#include "support/temp_folder.h"

namespace jelly::appearance {
namespace {

using W = CustomizeWindow;

// Three players in the waiting room of the shipped map, each with its colour settled.
class CustomizeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        jelly::test::RoomPlan plan(3, root_);
        plan.gameSeconds = 5;
        // Each client gets the map before the room is filled. An empty string from the loader
        // means success. A failed ASSERT leaves only this lambda, not SetUp.
        plan.setUpClient = [](session::GameSession& s) {
            ASSERT_EQ(
                content::GameScene::registerFromFile(s.client(), JELLY_ASSETS_DIR "/maps/base.json", nullptr),
                "");
        };
        ASSERT_TRUE(jelly::test::fillRoom(net_, plan));
        net_.frames(90);
    }
    session::GameSession& player(size_t i) { return *net_.sessions().at(i); }
    engine::Scene& sceneOf(size_t i) { return player(i).client().scene(); }
    // A missing colour reads as 0, which is outside the 1 to 11 the tests use.
    int colourOf(size_t i) {
        return protocol::intProperty(*player(i).network().localPlayer(), "MyColor").value_or(0);
    }
    // Missing reads as -1 here, since 0 is a real value: it stands for no hat.
    int propertyOf(size_t i, const char* key) {
        return protocol::intProperty(*player(i).network().localPlayer(), key).value_or(-1);
    }
    // One frame passes between the press and the lookup. The reference is to a component in the
    // scene, so it must not be used once the window has closed.
    CustomizeCharacter& open(size_t i) {
        EXPECT_TRUE(engine::controls::press(sceneOf(i), "CustomizeButton"));
        net_.frame();
        auto* window = sceneOf(i).findWithTag(CustomizeCharacter::tag);
        EXPECT_NE(window, nullptr);
        return *window->getComponent<CustomizeCharacter>();
    }
    // Whether the colour's button can be pressed, and its image's opacity.
    std::pair<bool, float> colourButton(size_t i, int c) {
        auto* o = sceneOf(i).find(W::colorButton(c));
        return {engine::controls::canPress(sceneOf(i), W::colorButton(c)),
                o->getComponent<engine::Image>()->color.a};
    }
    // Three players hold at most three of the eleven colours, so at least eight are free; 0 would
    // mean that none was found.
    int freeColour() {
        for (int c = 1; c <= 11; ++c)
            if (c != colourOf(0) && c != colourOf(1) && c != colourOf(2)) return c;
        return 0;
    }

    jelly::test::TempFolder root_{"jelly-customize"};
    harness::LocalNetwork net_;
};

TEST_F(CustomizeTest, HeldColoursAreGreyedAndDisabledTheOwnIncludedAndPressingOneChangesNothing) {
    open(0);
    for (int c = 1; c <= 11; ++c) {
        const bool held = c == colourOf(0) || c == colourOf(1) || c == colourOf(2);
        const auto [pressable, alpha] = colourButton(0, c);
        EXPECT_EQ(pressable, !held) << "colour " << c;
        EXPECT_FLOAT_EQ(alpha, held ? CustomizeCharacter::greyedOpacity : 1.0f) << "colour " << c;
    }
    const int mine = colourOf(0), theirs = colourOf(1);
    auto& window = *sceneOf(0).findWithTag(CustomizeCharacter::tag)->getComponent<CustomizeCharacter>();
    // A press that reaches the operation all the same (two players pressing in the same moment).
    window.pickColor(mine);
    window.pickColor(theirs);
    net_.frames(10);
    EXPECT_EQ(colourOf(0), mine);
    EXPECT_EQ(player(0).client().settings().getInt("MyColor"), mine);
}

TEST_F(CustomizeTest, AFreeColourIsTakenAndTheReleasedOneBecomesPressableOnAnotherOpenWindow) {
    // Both are read before the press, because colourOf(1) changes once the pick is published.
    const int old = colourOf(1), pick = freeColour();
    ASSERT_NE(pick, 0);
    // This window opens first and stays open, so its buttons have to follow the other player's
    // change without being reopened.
    open(0);
    ASSERT_FALSE(colourButton(0, old).first);
    ASSERT_TRUE(colourButton(0, pick).first);
    open(1);
    ASSERT_TRUE(engine::controls::press(sceneOf(1), W::colorButton(pick)));
    // Checked before any network frame has run: the setting is saved by the press itself, while
    // the property is looked at 30 frames later.
    EXPECT_EQ(player(1).client().settings().getInt("MyColor"), pick);
    net_.frames(30);
    EXPECT_EQ(colourOf(1), pick) << "published to the room";
    EXPECT_TRUE(colourButton(0, old).first) << "released when the change was drawn";
    EXPECT_FLOAT_EQ(colourButton(0, old).second, 1.0f);
    EXPECT_FALSE(colourButton(0, pick).first) << "now held";
    net_.frames(90);
    EXPECT_EQ(colourOf(1), pick) << "the avatar's own clash checks keep the pick";
}

TEST_F(CustomizeTest, PickingTheWornHatOrHeadTakesItOffAndTheSettingKeepsThePick) {
    struct Case {
        std::string button;
        const char* setting;
        const char* key;
        int number;
        int off;
    };
    // Each case presses the same button twice. Hat 4 publishes 4 and then 0; head 7 publishes 7
    // and then 99, so "off" differs between the two. The saved setting stays at 4 or 7 both times.
    for (const Case& c : {Case{W::hatButton(4), "sombrero", "MyHat", 4, 0},
                          Case{W::headButton(7), "cabeza", "MyHead", 7, 99}}) {
        open(2);
        ASSERT_TRUE(engine::controls::press(sceneOf(2), c.button)) << c.button;
        net_.frames(10);
        EXPECT_EQ(propertyOf(2, c.key), c.number) << c.button;
        ASSERT_TRUE(engine::controls::press(sceneOf(2), c.button)) << c.button;
        net_.frames(10);
        EXPECT_EQ(propertyOf(2, c.key), c.off) << c.button << ": the worn one comes off";
        EXPECT_EQ(player(2).client().settings().getInt(c.setting, -1), c.number) << c.button;
        // The window is closed at the end of each case, so the next one starts by opening a new
        // one.
        ASSERT_TRUE(engine::controls::press(sceneOf(2), W::closeName));
        net_.frame();
        EXPECT_EQ(sceneOf(2).findWithTag(CustomizeCharacter::tag), nullptr);
    }
}

TEST_F(CustomizeTest, ItemsTheInventoryDoesNotMarkOwnedAreLocked) {
    auto& inventory = ClientInventory::of(player(0).client()).savedGame.inventory;
    inventory.hats.set(3, false);
    inventory.heads.set(12, false);
    open(0);
    for (const auto& [name, locked] :
         {std::pair{W::hatButton(3), true}, std::pair{W::hatButton(2), false},
          std::pair{W::headButton(12), true}, std::pair{W::headButton(1), false}}) {
        EXPECT_EQ(engine::controls::canPress(sceneOf(0), name), !locked) << name;
        EXPECT_FLOAT_EQ(sceneOf(0).find(name)->getComponent<engine::Image>()->color.a, locked ? 0.25f : 1.0f)
            << name;
    }
}

TEST_F(CustomizeTest, TheWindowClosesWhenTheStartBegins) {
    open(1);
    auto* manager = sceneOf(0).findComponent<round::MatchManager>();
    ASSERT_NE(manager, nullptr);
    manager->hostStart();
    net_.frames(10);
    EXPECT_EQ(sceneOf(1).findWithTag(CustomizeCharacter::tag), nullptr);
}

}  // namespace
}  // namespace jelly::appearance
