#include "tasks/minigames/microbe.h"

#include <gtest/gtest.h>

#include <string>

#include "mini_game_station.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"
#include "tasks/minigames/microbe_game.h"
#include "tasks/minigames/microbe_template.h"
#include "tasks/task_names.h"

namespace jelly::tasks::test {
namespace {

constexpr int kMicrobes = MicrobeScreen::microbeCount;

class MicrobeTest : public MiniGameStation {
  protected:
    void SetUp() override {
        MiniGameStation::SetUp();
        openStation(7);
    }
    static std::string microbe(int k) { return std::string(TaskNames::microbePrefix) + std::to_string(k); }
    MicrobeGame& master() { return *scene().find("task")->getComponent<MicrobeGame>(); }
};

TEST_F(MicrobeTest, EveryMicrobeRegistersSpinsAndTheTapOnTheLastOneGivesTheTablet) {
    EXPECT_EQ(master().microbesStarted, kMicrobes);
    for (int k = 1; k <= kMicrobes; ++k) {
        auto& m = control(microbe(k));
        const float rate = m.getComponent<Microbe>()->rotation;
        EXPECT_LE(std::abs(rate), Microbe::maxRotation);
        const float before = m.rotationZ();
        client_->frames(10);
        EXPECT_NEAR(m.rotationZ() - before, 10 * rate, 1e-3f) << microbe(k);
    }
    for (int k = 1; k <= kMicrobes; ++k) {
        EXPECT_FALSE(tablet()) << "before tap " << k;
        tap(microbe(k));
        EXPECT_EQ(control(microbe(k)).getComponent<engine::Image>()->color.a, 0.0f)
            << "a tapped microbe vanishes";
    }
    EXPECT_TRUE(tablet());
    EXPECT_FALSE(engine::controls::canPress(scene(), "TaskClose")) << "completion removes the close control";
    client_->runFor(1.1);
    for (int k = 1; k <= kMicrobes; ++k)
        EXPECT_EQ(scene().find(microbe(k)), nullptr) << "removed a second later";
    EXPECT_EQ(scene().findAllWithTag("Tablet").size(), 1u);
    EXPECT_EQ(sendTablet(), 1);
    EXPECT_EQ(lastStepTask(), 7) << "the step names its task";
}

TEST_F(MicrobeTest, AFadingMicrobeTakesNoSecondTap) {
    tap(microbe(1));
    EXPECT_FALSE(engine::controls::press(scene(), microbe(1)));
    EXPECT_EQ(master().smashed, 1);
    // Stops one short of the last microbe. If the refused second tap had counted, the total would
    // be full here and the tablet would appear.
    for (int k = 2; k < kMicrobes; ++k) tap(microbe(k));
    EXPECT_FALSE(tablet()) << "one microbe is still there";
}

TEST_F(MicrobeTest, ClosingHalfwayAndOpeningAgainBringsEveryMicrobeBack) {
    for (int k = 1; k <= 3; ++k) tap(microbe(k));
    tap("TaskClose");
    client_->frames(2);
    ASSERT_FALSE(opened());
    tapE();
    ASSERT_TRUE(opened());
    EXPECT_EQ(master().smashed, 0);
    EXPECT_EQ(master().microbesStarted, kMicrobes);
    for (int k = 1; k <= kMicrobes; ++k) EXPECT_TRUE(engine::controls::canPress(scene(), microbe(k)));
}

}  // namespace
}  // namespace jelly::tasks::test
