/*
 * Plays the mini-game of station 1 with a simulated pointer and checks the prying, the fall of the
 * part and the arrival of the tablet. The helpers share at_, the point where the pointer is held:
 * grab() sets it, wiggle() shifts it and release() lifts the pointer there, so grab() has to come
 * first. The tests read the component's progress straight from the scene and take the Smoke object
 * as the sign that the part is still stuck.
 */
#include "tasks/minigames/crowbar.h"

#include <gtest/gtest.h>

#include "mini_game_station.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"

namespace jelly::tasks::test {
namespace {

class CrowbarTest : public MiniGameStation {
  protected:
    void SetUp() override {
        MiniGameStation::SetUp();
        openStation(1);
    }
    // Looked up by name on each call, so no test keeps a reference into a mini-game that has since
    // been closed.
    Crowbar& crowbar() { return *control("Crowbar").getComponent<Crowbar>(); }
    engine::Vec2 part() { return centreOf("Crowbar"); }
    bool smoking() { return scene().find("Smoke") != nullptr; }
    // Presses on the part and keeps the pointer down where it pressed.
    void grab() {
        at_ = part();
        pointer(at_, true);
        // The pointer goes down before the control's press is fired, so the next frame finds the
        // part pressed and the pointer held.
        tap("Crowbar");
        client_->frame();
    }
    // Moves the held pointer a little to and fro, one move per frame.
    void wiggle(int frames) {
        for (int k = 0; k < frames; ++k) {
            // The first move of a call goes right because k starts at 0, and the next one goes
            // back: from x 100, three frames give 125, 100, 125.
            at_.x += (k % 2 == 0) ? 25.0f : -25.0f;
            pointer(at_, true);
            client_->frame();
        }
    }
    // Wiggles until the part comes free (the smoke stops), at most a few seconds.
    void pryFree() {
        // One frame at a time with a look at the smoke before each, so the pointer stops as soon
        // as the part is free. The limit of 600 turns a part that never frees into a failure
        // instead of an endless loop.
        for (int k = 0; k < 600 && smoking(); ++k) wiggle(1);
        // A fatal assertion leaves only this helper; the calling test still goes on with its next
        // line.
        ASSERT_FALSE(smoking()) << "the part never came free";
    }
    void release() {
        pointer(at_, false);
        client_->frame();
    }

    engine::Vec2 at_{};
};

TEST_F(CrowbarTest, PryingFreePullingOutAndLettingGoGivesTheTablet) {
    grab();
    pryFree();
    EXPECT_EQ(crowbar().times, Crowbar::plays);
    EXPECT_FALSE(tablet()) << "still held";
    // Pulled free, the part follows the pointer.
    at_ = {at_.x, at_.y - 120};
    pointer(at_, true);
    client_->frame();
    EXPECT_NEAR(part().y, at_.y, 0.01f);
    release();
    EXPECT_TRUE(crowbar().dropped);
    client_->runFor(0.1);
    EXPECT_FALSE(tablet()) << "the tablet waits until the part has fallen out";
    client_->runFor(1.5);
    ASSERT_TRUE(tablet());
    EXPECT_LE(control("Crowbar").getComponent<engine::RectTransform>()->anchoredPosition.y,
              Crowbar::outHeight);
    EXPECT_TRUE(engine::controls::canPress(scene(), "TaskClose")) << "the crowbar keeps its close control";
    EXPECT_EQ(sendTablet(), 1);
    EXPECT_EQ(lastStepTask(), 1) << "the step names its task";
    EXPECT_FALSE(opened());
}

TEST_F(CrowbarTest, HeldStillThePryingStandsAndMovingTheHeldPointerDrivesIt) {
    grab();
    client_->runFor(3);
    EXPECT_EQ(crowbar().times, 1) << "the first play starts on the press";
    EXPECT_EQ(crowbar().clipTime, 0.0) << "a pointer held still does not pry";
    wiggle(6);
    EXPECT_GT(crowbar().clipTime, 0.0);
    // Moving the pointer without holding it pries nothing either.
    release();
    // Read after the frame that release() runs, so the exact comparison below covers only the
    // moves made with the pointer up.
    const double before = crowbar().clipTime;
    for (int k = 0; k < 30; ++k) {
        pointer({at_.x + static_cast<float>(k * 10), at_.y}, false);
        client_->frame();
    }
    EXPECT_EQ(crowbar().clipTime, before);
}

TEST_F(CrowbarTest, LettingGoBeforeTheLastPlayOnlyPausesAndPressingAgainGoesOn) {
    grab();
    wiggle(60);
    const int done = crowbar().times;
    // Both bounds matter: the 60 frames must get past the first play but not reach the last, or
    // the pause would not be what is tested.
    ASSERT_GT(done, 1);
    ASSERT_LT(done, Crowbar::plays);
    const auto stuckAt = part();
    release();
    client_->runFor(2);
    EXPECT_FALSE(crowbar().dropped) << "a part still stuck does not fall";
    EXPECT_TRUE(smoking());
    EXPECT_NEAR(part().y, stuckAt.y, Crowbar::pryLift + 0.01f);
    EXPECT_EQ(crowbar().times, done);
    grab();
    pryFree();
    EXPECT_EQ(crowbar().times, Crowbar::plays);
}

TEST_F(CrowbarTest, LettingGoAsTheLastPlayEndsDropsThePartWhereItIs) {
    grab();
    pryFree();
    const auto freedAt = part();
    release();
    EXPECT_TRUE(crowbar().dropped);
    EXPECT_NEAR(part().x, freedAt.x, 0.01f);
    // A press on a dropped part does not pick it up again.
    tap("Crowbar");
    EXPECT_FALSE(crowbar().dragging);
    client_->runFor(2);
    EXPECT_TRUE(tablet());
}

TEST_F(CrowbarTest, ClosingHalfwayAndOpeningAgainStartsAStuckPartAfresh) {
    grab();
    wiggle(60);
    ASSERT_GT(crowbar().times, 1);
    release();
    tap("TaskClose");
    client_->frame();
    ASSERT_FALSE(opened());
    // No walking is needed here, since the avatar still stands at the station.
    tapE();
    ASSERT_TRUE(opened());
    EXPECT_EQ(crowbar().times, 0);
    EXPECT_TRUE(smoking());
}

}  // namespace
}  // namespace jelly::tasks::test
