#include <gtest/gtest.h>

#include <vector>

#include "appearance/save_load.h"
#include "core/game_data.h"
#include "core/match_event_hub.h"
#include "menu_fixture.h"
#include "menus/exit_button.h"
#include "round/round_match_events.h"
#include "support/run_until.h"

namespace jelly::menus::test {
namespace {

using N = MenuNames;

class LeavingTest : public MenuFixture {
  protected:
    // Opens the pause menu and its leave confirmation on player i.
    void openConfirmation(size_t i) {
        escape(i);
        ASSERT_TRUE(press(i, N::leaveMatchButton)) << "the match's pause menu has the leave control";
        net_.frame();
        ASSERT_NE(sceneOf(i).findWithTag(std::string(N::leaveScreen)), nullptr);
    }
    int exitCount(size_t i) {
        engine::Log log{"check", engine::LogLevel::Error, nullptr};
        appearance::SaveLoad fresh(log, inventoryFile(i).parent_path());
        fresh.load(false);
        return fresh.savedGame.inventory.exitButtonPressed;
    }
};

TEST_F(LeavingTest, NoClosesTheConfirmationAndChangesNothingElse) {
    startMatch(3);
    openConfirmation(1);
    ASSERT_TRUE(press(1, N::noButton));
    net_.frames(30);
    EXPECT_EQ(sceneOf(1).findWithTag(std::string(N::leaveScreen)), nullptr) << "the closing clip removed it";
    EXPECT_EQ(sceneOf(1).name(), "Game");
    EXPECT_TRUE(player(1).network().inRoom());
    EXPECT_TRUE(core::GameData::statics(player(1).client()).gameData->stillInGame);
    EXPECT_FALSE(std::filesystem::exists(inventoryFile(1)))
        << "nothing is saved on the first run until a leave";
}

TEST_F(LeavingTest, AConfirmedLeaveReturnsToTheLobbyAndCountsItInTheInventoryFileReadOnTheNextRun) {
    startMatch(3);
    std::vector<std::int32_t> leftSeenBy;
    auto sub = core::MatchEventHub::of<round::PlayerLeft>(player(0).client())
                   .subscribe([&](const round::PlayerLeft& e) { leftSeenBy.push_back(e.actor); });
    const std::int32_t leaver = player(2).network().localActor();
    ASSERT_FALSE(std::filesystem::exists(inventoryFile(2)));
    openConfirmation(2);
    ASSERT_TRUE(press(2, N::yesButton));
    ASSERT_TRUE(net_.runUntil([&] { return sceneOf(2).name() == "Rooms"; }, 3));
    EXPECT_FALSE(player(2).network().isConnected());
    EXPECT_EQ(leftSeenBy, std::vector<std::int32_t>{leaver}) << "the others saw the player go";
    ASSERT_TRUE(std::filesystem::exists(inventoryFile(2))) << "the first leave creates the file";
    EXPECT_EQ(exitCount(2), 1);
    EXPECT_EQ(appearance::ClientInventory::of(player(2).client()).savedGame.inventory.exitButtonPressed, 1)
        << "the lobby read the file back";
    EXPECT_FALSE(std::filesystem::exists(inventoryFile(0))) << "the others counted nothing";
}

// The exit control by its presses, in game seconds from the first: three within a second leave, fewer or
// slower do not; neither way is counted in the inventory.
struct PressCase {
    const char* name;
    std::vector<double> at;
    bool leaves;
};

class ExitControlTest : public MenuFixture, public ::testing::WithParamInterface<PressCase> {
  protected:
    // Press and touch are held together for one frame and released for the next, so that each call
    // makes a separate press.
    void pressExit(size_t i) {
        auto& input = player(i).client().input();
        const std::string name(N::exitButton);
        input.pressButton(name);
        input.setTouched(name, true);
        net_.frame();
        input.releaseButton(name);
        input.setTouched(name, false);
        net_.frame();
    }
};

TEST_P(ExitControlTest, ThreeQuickPressesLeaveToRooms) {
    startMatch(3);
    double now = 0;
    for (double t : GetParam().at) {
        // Runs only the gap since the last listed time: 0, 0.3, 0.6 gives runs of 0, 0.3 and 0.3.
        // The two frames inside pressExit come on top of that.
        jelly::test::runSeconds(net_, t - now);
        now = t;
        pressExit(1);
    }
    // The result is dropped because the cases that do not leave are meant to run into the time
    // limit; the checks below settle both outcomes.
    net_.runUntil([&] { return sceneOf(1).name() == "Rooms"; }, 2);
    EXPECT_EQ(sceneOf(1).name() == "Rooms", GetParam().leaves);
    EXPECT_EQ(player(1).network().inRoom(), !GetParam().leaves);
    EXPECT_FALSE(std::filesystem::exists(inventoryFile(1)));
}

INSTANTIATE_TEST_SUITE_P(Presses, ExitControlTest,
                         ::testing::Values(PressCase{"ThreeWithinASecond", {0, 0.3, 0.6}, true},
                                           PressCase{"TwoOnly", {0, 0.3}, false},
                                           PressCase{"TwoThenAPauseThenOne", {0, 0.2, 1.6}, false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace jelly::menus::test
