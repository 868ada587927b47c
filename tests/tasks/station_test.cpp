#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game_data.h"
#include "core/game_states.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"
#include "station_fixture.h"
#include "support/quiet_client.h"
#include "support/temp_folder.h"
#include "task_scene.h"
#include "tasks/minigames/cable_game.h"
#include "tasks/minigames/cable_piece.h"
#include "tasks/task_progress_bar.h"

namespace jelly::tasks::test {
namespace {

TEST_F(StationTest, OpensOnReleasingEAndNotOnPressing) {
    activate(2);
    walkTo(2, 1);
    auto [onPress, onRelease] = tapE();
    EXPECT_FALSE(onPress);
    EXPECT_TRUE(onRelease);
    EXPECT_EQ(state().openTaskGroup, stationGroup(scene(), 2, 1)->id());
}

// Each case leaves one reason not to open; the station must then open nothing.
struct Refusal {
    // Becomes the test name's suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* openTag;  // a screen left open, or nullptr
    // Stays 1 where another reason is under test; 0 and 2 are themselves the reason.
    int gameState;
    bool inside;
};

class StationRefusalTest : public StationTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(StationRefusalTest, OpensNothing) {
    const auto& c = GetParam();
    activate(5);
    // The screen is a bare object with nothing but a tag, so the tag alone must cause the refusal.
    if (c.openTag) scene().createObject("screen").setTag(c.openTag);
    if (c.inside) walkTo(5, 2);
    // Set after the walk, so the avatar enters under the fixture's own state and the new one
    // applies at the tap.
    state().gameState = c.gameState;
    tapE();
    EXPECT_FALSE(opened());
}

INSTANTIATE_TEST_SUITE_P(
    Guards, StationRefusalTest,
    ::testing::Values(Refusal{"NotInside", nullptr, 1, false}, Refusal{"ChatOpen", "Chat", 1, true},
                      Refusal{"KillScreen", "Kill", 1, true}, Refusal{"VoteConfirmation", "Vote_UI", 1, true},
                      Refusal{"OtherMiniGame", "Task", 1, true},
                      Refusal{"NotDestroyable", "UINOTDESTROYABLE", 1, true},
                      Refusal{"Meeting", nullptr, 2, true}, Refusal{"BeforeRound", nullptr, 0, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StationTest, AGhostOpensATaskStationButNotARepairPoint) {
    alive_->alive = false;
    state().electricityFailing = true;
    walkTo(9, 1);
    tapE();
    EXPECT_FALSE(opened()) << "a ghost repairs nothing";
    walkAway();

    activate(7);
    walkTo(7, 1);
    tapE();
    EXPECT_TRUE(opened());
}

TEST_F(StationTest, ARepairPointOpensOnlyWhileItsSystemFailsAndAfterReEntering) {
    walkTo(9, 1);
    tapE();
    EXPECT_FALSE(opened());
    // The sabotage startSequence while inside is not enough: the area must be left and entered again.
    state().electricityFailing = true;
    tapE();
    EXPECT_FALSE(opened());
    walkAway();
    walkTo(9, 1);
    tapE();
    EXPECT_TRUE(opened());
}

TEST_F(StationTest, ThePreRoundStationWorksOnlyBeforeTheRoundAndSwitchesOff) {
    state().gameState = core::GameStates::Waiting;
    walkTo(11, 1);
    tapE();
    EXPECT_TRUE(opened());
    press("TaskClose");
    client_->frame();
    // The avatar stays inside, so the change of state alone must switch the station off.
    state().gameState = core::GameStates::Playing;
    client_->frame();
    tapE();
    EXPECT_FALSE(opened());
}

TEST_F(StationTest, ConfirmingCountsOneStepAfterTheTabletHides) {
    activate(4);
    walkTo(4, 2);
    tapE();
    completeOpenGame();
    client_->frame();
    press("TabletConfirm");
    auto* group = stationGroup(scene(), 4, 2);
    client_->runFor(1.2);
    EXPECT_EQ(state().gameData->totalTasksCompleted, 0) << "the step counts only once the tablet has hidden";
    EXPECT_TRUE(opened());
    client_->runFor(0.3);
    EXPECT_EQ(state().gameData->totalTasksCompleted, 1);
    EXPECT_FALSE(opened());
    EXPECT_EQ(scene().findWithTag("Tablet"), nullptr);
    EXPECT_FALSE(group->findChild("Active")->activeSelf());
    EXPECT_TRUE(group->findChild("Inactive")->activeSelf());
}

TEST_F(StationTest, ClosingTheTabletWithinItsFirstMomentCountsNothing) {
    activate(4);
    walkTo(4, 1);
    tapE();
    completeOpenGame();
    client_->frame();
    press("TabletConfirm");
    client_->runFor(0.7);
    press("TabletClose");
    client_->runFor(3);
    EXPECT_EQ(state().gameData->totalTasksCompleted, 0);
    EXPECT_FALSE(opened());
    EXPECT_TRUE(stationGroup(scene(), 4, 1)->findChild("Active")->activeSelf()) << "the station stays usable";
    tapE();
    EXPECT_TRUE(opened());
}

TEST_F(StationTest, ASecondCompletionWhileTheTabletIsUpDoesNothing) {
    activate(5);
    walkTo(5, 1);
    tapE();
    completeOpenGame();
    client_->frame();
    ASSERT_EQ(scene().findAllWithTag("Tablet").size(), 1u);
    EXPECT_FALSE(engine::controls::canPress(scene(), "Number1"))
        << "completion disables the panel's controls";
    EXPECT_FALSE(engine::controls::canPress(scene(), "TaskClose")) << "completion removes the close control";
    completeOpenGame();
    client_->frame();
    EXPECT_EQ(scene().findAllWithTag("Tablet").size(), 1u);
}

class CableTest : public StationTest {
  protected:
    void openCables() {
        activate(2);
        walkTo(2, 3);
        tapE();
        client_->frame();
        ASSERT_TRUE(opened());
    }
    std::vector<CablePiece*> cables() {
        std::vector<CablePiece*> out;
        for (int i = 1; i <= 4; ++i)
            out.push_back(scene().find("Cable" + std::to_string(i))->getComponent<CablePiece>());
        return out;
    }
};

TEST_F(CableTest, StartingSolvedStillNeedsAFullTurnOfACable) {
    openCables();
    const int solution[4] = {1, 4, 2, 3};
    auto cs = cables();
    for (int i = 0; i < 4; ++i) cs[static_cast<size_t>(i)]->orientation = solution[i];
    CableGame::shared(*client_).Cables = {1, 4, 2, 3};
    client_->runFor(0.5);
    EXPECT_FALSE(tablet()) << "the combination is tested only when a turn ends";
    for (int tap = 1; tap <= 4; ++tap) {
        press("Cable1");
        client_->frames(1);
        EXPECT_FALSE(tablet()) << "mid-turn after tap " << tap;
        client_->runFor(0.2);
        EXPECT_EQ(tablet(), tap == 4) << "after tap " << tap;
    }
    EXPECT_FALSE(engine::controls::canPress(scene(), "Cable2")) << "cables stop reacting once complete";
    EXPECT_EQ(cs[0]->orientation, 1);
}

TEST_F(CableTest, TurnsTheShortWayAndRecordsTheNumberAtTheEndOfTheTurn) {
    openCables();
    auto* c = cables()[1];
    c->orientation = 4;
    c->gameObject().setRotationZ(360);
    press("Cable2");
    client_->runFor(0.2);
    EXPECT_EQ(c->orientation, 1);
    EXPECT_EQ(CableGame::shared(*client_).Cables[1], 1);
    EXPECT_NEAR(std::fmod(c->gameObject().rotationZ() + 720.0f, 360.0f), 90.0f, 0.01f);
}

// The bar on a client without a room, which acts as its own host.
using FillTest = StationTest;

TEST_F(FillTest, OverlappingRunsEndAtTheLastTargetAndALowerTargetSnapsDown) {
    bar().initialized = true;
    state().gameData->totalTasks = 10;
    for (int i = 0; i < 3; ++i) bar().addFill(true);
    client_->frames(2);
    EXPECT_LT(bar().fillAmount, 0.3f) << "the bar grows in steps";
    client_->runFor(2);
    EXPECT_FLOAT_EQ(bar().fillAmount, 0.3f);
    // A leaver's larger total lowers the target: the bar drops at once.
    bar().reduceStepTotal(-20);
    client_->frame();
    EXPECT_FLOAT_EQ(bar().fillAmount, 0.1f);
    EXPECT_EQ(scene().find("WIN_LOSE")->getComponent<RoundEndProbe>()->wins, 0);
}

TEST_F(FillTest, CompletionsBeforeTheBarIsShownCountNothing) {
    state().gameData->totalTasks = 4;
    bar().stepCounted();
    client_->runFor(1);
    EXPECT_EQ(state().gameData->totalTasksCompleted, 0);
    EXPECT_EQ(bar().fillAmount, 0.0f);
}

struct EmptyRoomCase {
    int totalTasks;
    // Both the starting fill and the expected one, which is why an exact float comparison works.
    float fill;
    int wins;
};

class EmptyRoomFillTest : public StationTest, public ::testing::WithParamInterface<EmptyRoomCase> {};

TEST_P(EmptyRoomFillTest, WithNoStepsLeftTheFillStaysAndOnlyTheWinTestRepeats) {
    const auto c = GetParam();
    bar().initialized = true;
    bar().fillAmount = c.fill;
    state().gameData->totalTasksCompleted = 5;
    state().gameData->totalTasks = c.totalTasks;
    bar().addFill(false);
    client_->runFor(1);
    EXPECT_EQ(bar().fillAmount, c.fill);
    EXPECT_EQ(scene().find("WIN_LOSE")->getComponent<RoundEndProbe>()->wins, c.wins);
}

// The same total of 0 gives no win at a fill of 0.5 and one win at 0.96, so the win test looks at
// the fill that was kept.
INSTANTIATE_TEST_SUITE_P(Totals, EmptyRoomFillTest,
                         ::testing::Values(EmptyRoomCase{0, 0.5f, 0}, EmptyRoomCase{-3, 0.5f, 0},
                                           EmptyRoomCase{0, 0.96f, 1}));

}  // namespace
}  // namespace jelly::tasks::test
