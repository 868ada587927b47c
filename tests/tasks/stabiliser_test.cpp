#include <gtest/gtest.h>

#include <string>

#include "mini_game_station.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "tasks/minigames/stabiliser_button.h"
#include "tasks/minigames/stabiliser_game.h"

namespace jelly::tasks::test {
namespace {

using Master = StabiliserGame;
constexpr size_t kBars = Master::barCount;

class StabiliserTest : public MiniGameStation {
  protected:
    void SetUp() override {
        MiniGameStation::SetUp();
        openStation(6);
    }
    static std::string button(size_t bar) {
        return std::string(Master::buttonPrefix) + std::to_string(bar + 1);
    }
    Master& master() { return *scene().find("task")->getComponent<Master>(); }
    StabiliserButton& hold(size_t bar) { return *control(button(bar)).getComponent<StabiliserButton>(); }
    float alpha(size_t bar) { return control(button(bar)).getComponent<engine::Image>()->color.a; }
    // Holds a button until its bar shows at least `value` (as a person watching the bar), then lets go.
    void fillTo(size_t bar, float value) {
        holdDown(button(bar));
        for (int k = 0; k < 200 && master().barValue(bar) < value; ++k) client_->frame();
        letGo(button(bar));
        client_->frame();
    }
    int wrongPlays() {
        int n = 0;
        for (const auto& e : scene().find("task")->getComponent<engine::SoundSource>()->events())
            if (e.clip == master().wrong) ++n;
        return n;
    }
};

TEST_F(StabiliserTest, TargetsAreDrawnInRangeAndBarsLetGoNearTheirMarksGiveTheTablet) {
    for (size_t i = 0; i < kBars; ++i) {
        EXPECT_GE(master().targetValue(i), Master::targetMin);
        EXPECT_LE(master().targetValue(i), Master::targetMax);
    }
    for (size_t i = 0; i < kBars; ++i) {
        EXPECT_FALSE(tablet());
        fillTo(i, master().targetValue(i));
        EXPECT_FALSE(hold(i).enabled()) << "a let-go bar is final";
        EXPECT_FLOAT_EQ(alpha(i), Master::usedAlpha);
    }
    ASSERT_TRUE(tablet());
    EXPECT_TRUE(master().isFinished);
    EXPECT_EQ(scene().find("TaskClose"), nullptr);
    EXPECT_EQ(sendTablet(), 1);
    EXPECT_EQ(lastStepTask(), 6) << "the step names its task";
}

TEST_F(StabiliserTest, HoldingFillsAtItsRateAndStopsAtFull) {
    holdDown(button(0));
    client_->runFor(0.5);
    EXPECT_NEAR(master().barValue(0), 0.5f * StabiliserButton::fillRate, 0.02f);
    client_->runFor(1.5);
    EXPECT_FLOAT_EQ(master().barValue(0), 1.0f);
}

TEST_F(StabiliserTest, OneBadReleaseResetsAllThreeBarsWithNewMarks) {
    fillTo(0, master().targetValue(0));
    fillTo(1, master().targetValue(1));
    // Makes sure the second button is used up beforehand, so that finding it enabled later proves
    // the reset.
    ASSERT_FALSE(hold(1).enabled());
    // Copied now because the bad release replaces the marks. That release aims 0.2 above the third
    // mark, or at 0.01 where this would go past full: a mark of 0.6 would give 0.8, and one of 0.9
    // would give 0.01.
    const float oldTargets[kBars] = {master().targetValue(0), master().targetValue(1),
                                     master().targetValue(2)};
    // Far past the mark.
    fillTo(2, master().targetValue(2) + 0.2f > 1 ? 0.01f : master().targetValue(2) + 0.2f);
    EXPECT_FALSE(tablet());
    EXPECT_EQ(wrongPlays(), 3);
    for (size_t i = 0; i < kBars; ++i) {
        EXPECT_EQ(master().barValue(i), 0.0f) << "bar " << i;
        EXPECT_NE(master().targetValue(i), oldTargets[i]) << "bar " << i;
        EXPECT_TRUE(hold(i).enabled()) << "bar " << i;
        EXPECT_EQ(alpha(i), 1.0f) << "bar " << i;
    }
    // After the reset a full round must work again, against the new marks.
    for (size_t i = 0; i < kBars; ++i) fillTo(i, master().targetValue(i));
    EXPECT_TRUE(tablet());
}

// How far from its mark a bar is let go, and whether that counts.
struct Release {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    float offset;
    bool good;
};

class StabiliserReachTest : public StabiliserTest, public ::testing::WithParamInterface<Release> {};

TEST_P(StabiliserReachTest, ABarCountsOnlyStrictlyWithinReachOfItsMark) {
    const auto& c = GetParam();
    // The first bar lies on its mark; the second is judged.
    fillTo(0, master().targetValue(0));
    // The object numbered 2 belongs to bar index 1. Writing its fill amount moves the mark to 0.5,
    // so an offset of 0.1 puts the bar at 0.6.
    auto* target = control(std::string(Master::targetPrefix) + "2").getComponent<engine::Image>();
    target->fillAmount = 0.5f;
    master().setBarValue(1, 0.5f + c.offset);
    // Called directly, with no hold and no frame in between, so the value judged is exactly the
    // one set above.
    hold(1).dropped();
    EXPECT_EQ(!hold(0).enabled(), c.good) << "a bad release resets the good bar too";
    EXPECT_EQ(wrongPlays(), c.good ? 0 : 3);
}

// The two entries at exactly the reach, one on each side, count as bad, which pins the limit as
// excluded. For the table to hold, Master::reach must lie above 0.1 and not above 0.4.
INSTANTIATE_TEST_SUITE_P(Edges, StabiliserReachTest,
                         ::testing::Values(Release{"OnTheMark", 0, true}, Release{"JustUnder", 0.1f, true},
                                           Release{"JustBelow", -0.1f, true},
                                           Release{"ExactlyReachAbove", Master::reach, false},
                                           Release{"ExactlyReachBelow", -Master::reach, false},
                                           Release{"FarOff", 0.4f, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StabiliserTest, SlidingOffAHeldButtonLetsGoAndAUsedButtonCannotBeHeldAgain) {
    // The mark where 0.3 seconds of holding ends, so the slide-off is a good release.
    control(std::string(Master::targetPrefix) + "1").getComponent<engine::Image>()->fillAmount =
        0.3f * StabiliserButton::fillRate;
    holdDown(button(0));
    client_->runFor(0.3);
    slideOff(button(0));
    client_->frame();
    EXPECT_FALSE(hold(0).isHolding);
    ASSERT_FALSE(hold(0).enabled());
    const float kept = master().barValue(0);
    holdDown(button(0));
    client_->runFor(0.5);
    EXPECT_EQ(master().barValue(0), kept) << "a used button fills nothing until the next reset";
    EXPECT_FALSE(hold(0).isHolding);
}

TEST_F(StabiliserTest, ClosingHalfwayAndOpeningAgainStartsWithEmptyBars) {
    // One bar is finished first, so the reopened game has a filled bar and a used button that must
    // not carry over.
    fillTo(0, master().targetValue(0));
    tap("TaskClose");
    client_->frames(2);
    ASSERT_FALSE(opened());
    tapE();
    ASSERT_TRUE(opened());
    for (size_t i = 0; i < kBars; ++i) {
        EXPECT_EQ(master().barValue(i), 0.0f);
        EXPECT_TRUE(hold(i).enabled());
    }
}

}  // namespace
}  // namespace jelly::tasks::test
