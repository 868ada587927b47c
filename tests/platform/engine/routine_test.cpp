/*
 * Checks on which frame a component's coroutines resume and what ends them early. The tests run
 * frame 1 first, add a Waiter to a new object, start work on it and then move the client on by
 * frames or by seconds. Resumed frames collect in the Waiter's public list, so an assertion on
 * that list covers both how often and when a coroutine ran. The last test does the same for
 * delayed calls by name, with counters in place of the list.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace jelly::engine::test {
namespace {

// Starts routines on demand and records the frames at which they resume.
class Waiter : public Component {
  public:
    std::vector<int64_t> resumed;
    Routine waitFor(double seconds) {
        co_await wait(seconds);
        resumed.push_back(client().clock().frame());
    }
    Routine waitFrames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await nextFrame();
            resumed.push_back(client().clock().frame());
        }
    }
    Routine selfStopping() {
        co_await nextFrame();
        // Stopping does not cut off the code that is running: the body goes on to its next
        // co_await and is never resumed from there. The name must be the one the routine was
        // started under.
        stopRoutine("self");
        resumed.push_back(-1);
        co_await nextFrame();
        resumed.push_back(-2);  // never reached
    }
};

using RoutineTest = EngineTest;

struct WaitCase {
    double seconds;
    int64_t expectedFrame;  // started during frame 1
};

TEST_F(RoutineTest, WaitsResumeOnTheFirstFrameTheirTimeHasPassed) {
    // A routine started in frame 1 resumes on frame 1 plus the wait in frames, rounded up. At 60
    // frames a second, 0.02 s is 1.2 frames, so 2 frames and frame 3; 0.8 s is 48 frames, so frame
    // 49.
    const WaitCase cases[] = {
        {0.0, 2},       // even a zero wait lasts one frame
        {0.001, 2},     // shorter than a frame
        {1.0 / 60, 2},  // exactly one frame
        {0.02, 3},      // a little over one frame
        {1.0, 61},      // 60 frames of 1/60 s must not drift to 62
        {0.8, 49},
    };
    for (const auto& c : cases) {
        // The expected frames count from the start of a client, so the loop runs the fixture's
        // set-up and tear-down by hand for each case, on top of the runs the framework makes
        // around the test.
        SetUp();
        client_->frame();
        auto& w = scene().createObject("w").addComponent<Waiter>();
        w.startRoutine(w.waitFor(c.seconds));
        // Two seconds outlast the longest wait in the table, so the size check also catches a
        // second resume.
        client_->runFor(2);
        ASSERT_EQ(w.resumed.size(), 1u) << c.seconds;
        EXPECT_EQ(w.resumed[0], c.expectedFrame) << "wait(" << c.seconds << ")";
        TearDown();
    }
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    client_->frame();
    auto& w = scene().createObject("w").addComponent<Waiter>();
    w.startRoutine(w.waitFrames(3));
    client_->frames(5);
    EXPECT_EQ(w.resumed, (std::vector<int64_t>{2, 3, 4}));
}

TEST_F(RoutineTest, RoutinesEndOnDeactivateDestroyAndStopByName) {
    client_->frame();
    auto& a = scene().createObject("a");
    auto& wa = a.addComponent<Waiter>();
    auto& b = scene().createObject("b");
    auto& wb = b.addComponent<Waiter>();
    auto& c = scene().createObject("c").addComponent<Waiter>();
    wa.startRoutine(wa.waitFor(0.1));
    wb.startRoutine(wb.waitFor(0.1));
    c.startRoutine("named", c.waitFor(0.1));
    a.setActive(false);
    scene().destroy(b);
    c.stopRoutine("named");
    EXPECT_FALSE(c.isRoutineRunning("named"));
    // Switching the object on again before any time passes shows that deactivation ended the
    // routine and did not just pause it.
    a.setActive(true);
    client_->runFor(1);
    EXPECT_TRUE(wa.resumed.empty());
    EXPECT_TRUE(c.resumed.empty());
    // This count also covers the routine of b, whose Waiter cannot be read once b is destroyed.
    EXPECT_EQ(scene().routines().count(), 0u);
    // A routine cannot start on an inactive object.
    a.setActive(false);
    EXPECT_EQ(wa.startRoutine(wa.waitFor(0)), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    client_->frame();
    auto& w = scene().createObject("w").addComponent<Waiter>();
    w.startRoutine("self", w.selfStopping());
    client_->frames(4);
    EXPECT_EQ(w.resumed, (std::vector<int64_t>{-1}));
    EXPECT_EQ(scene().routines().count(), 0u);
}

TEST_F(RoutineTest, InvokeCallsByNameAndCanBeCancelled) {
    client_->frame();
    auto& w = scene().createObject("w").addComponent<Waiter>();
    int started = 0, ticks = 0;
    w.invoke("StartRoom", 0, [&] { ++started; });
    w.invokeRepeating("Tick", 1, 1, [&] { ++ticks; });
    w.invoke("Never", 0.5, [&] { ADD_FAILURE(); });
    EXPECT_TRUE(w.isInvoking("Never"));
    w.cancelInvoke("Never");
    EXPECT_EQ(started, 0) << "a zero delay still waits for the next frame";
    // The ticks fall at 1, 2 and 3 seconds; the extra 0.01 keeps the third one clear of rounding
    // at the edge.
    client_->runFor(3.01);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ticks, 3);
    w.cancelInvoke();
    EXPECT_FALSE(w.isInvoking("Tick"));
}

}  // namespace
}  // namespace jelly::engine::test
