#include <gtest/gtest.h>

#include "platform/engine/screen_controls.h"
#include "station_fixture.h"
#include "tasks/minigames/initialiser_countdown.h"
#include "tasks/minigames/initialiser_game.h"

namespace jelly::tasks::test {
namespace {

class InitialiserTest : public StationTest {
  protected:
    void openInitialiser() { openStation(3, 1); }
    InitialiserCountdown& counter() {
        return *stationGroup(scene(), 3, 1)->findChild("Active")->getComponent<InitialiserCountdown>();
    }
    InitialiserGame& master() { return *scene().find("task")->getComponent<InitialiserGame>(); }
    void closeAndLeave() {
        press("TaskClose");
        client_->frame();
        ASSERT_FALSE(opened());
        walkAway();
    }
};

TEST_F(InitialiserTest, TheStationsCountRunsOnWhileAwayAndAReopenedCopyFinishesShortlyAfterOpening) {
    openInitialiser();
    EXPECT_EQ(master().stationCounter, &counter()) << "the station hands over its own counter";
    EXPECT_EQ(shown("InitSeconds"), "10 segundos");
    EXPECT_FALSE(scene().find("InitDisplay")) << "the display is dark until switched on";
    press("InitPower");
    client_->frame();
    EXPECT_FALSE(engine::controls::canPress(scene(), "InitPower"));
    EXPECT_TRUE(scene().find("InitDisplay"));
    closeAndLeave();

    client_->runFor(10.5);
    EXPECT_EQ(counter().time, 10) << "the count ran on with the mini-game closed";
    walkTo(3, 1);
    tapE();
    ASSERT_TRUE(opened());
    EXPECT_FALSE(engine::controls::canPress(scene(), "TaskClose")) << "a finished device cannot be closed";
    client_->runFor(0.15);
    EXPECT_FALSE(tablet());
    client_->runFor(0.2);
    ASSERT_TRUE(tablet());
    press("TabletConfirm");
    client_->runFor(1.5);
    EXPECT_EQ(state().gameData->totalTasksCompleted, 1);
}

TEST_F(InitialiserTest, ReopeningBeforeTheEndKeepsTheCountAndACopyOpenAtTheEndFinishesASecondLater) {
    openInitialiser();
    press("InitPower");
    client_->runFor(4.5);
    closeAndLeave();
    walkTo(3, 1);
    tapE();
    ASSERT_TRUE(opened());
    EXPECT_FALSE(engine::controls::canPress(scene(), "InitPower")) << "already switched on";
    EXPECT_TRUE(scene().find("InitDisplay"));
    // Switching on again, however it is reached, does not start the count over.
    const int counted = counter().time;
    master().powerOn();
    EXPECT_EQ(counter().time, counted);
    client_->frame();
    EXPECT_EQ(shown("InitSeconds"), std::to_string(10 - counter().time) + " segundos");

    while (counter().time < 10) client_->frame();
    client_->runFor(0.9);
    EXPECT_FALSE(tablet()) << "the tablet comes a second after the end";
    EXPECT_FALSE(engine::controls::canPress(scene(), "TaskClose"));
    client_->runFor(0.2);
    EXPECT_TRUE(tablet());
}

TEST_F(InitialiserTest, ANewCopyShowsTheWholeCountUntilItsFirstFrame) {
    openInitialiser();
    press("InitPower");
    client_->runFor(3.5);
    closeAndLeave();
    walkTo(3, 1);
    activate(3);
    // Opening by hand, as the station does, so the copy is seen before any of its frames.
    auto* game = scene().instantiate("Task_Inicializador");
    ASSERT_NE(game, nullptr);
    auto& copy = *game->getComponent<InitialiserGame>();
    copy.stationCounter = &counter();
    copy.onOpen();
    EXPECT_EQ(game->findChild("Window")
                  ->findChild("InitScreen")
                  ->findChild("InitSeconds")
                  ->getComponent<engine::Text>()
                  ->text,
              "10 segundos");
    client_->frame();
    EXPECT_EQ(shown("InitSeconds"), "7 segundos");
}

}  // namespace
}  // namespace jelly::tasks::test
