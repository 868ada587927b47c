#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/subscription.h"
#include "platform/engine/client.h"
#include "platform/engine/math.h"
#include "support/temp_folder.h"

namespace jelly::engine {
class GameObject;
class Scene;
}  // namespace jelly::engine

namespace jelly::tasks::test {

// One client without a room standing at a station of one task, with the station's mini-game opened through
// the action key, and the hands a player has on it: taps, holds, the pointer.
class MiniGameStation : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override { client_.reset(); }

    engine::Scene& scene();
    // Activates the task, walks onto station `sub` and opens it with E; fails the test when nothing opens.
    void openStation(int taskId, int sub = 1);
    // E pressed for a frame and let go, as a person opens the station they stand at.
    void tapE();
    bool opened();
    bool tablet();
    // Confirms the tablet and waits until the step is counted; returns the steps counted.
    int sendTablet();
    // The task id that the last counted step named (0 before any).
    int lastStepTask() const { return lastStepTask_; }
    engine::GameObject& control(const std::string& name);
    // A control's centre on the canvas.
    engine::Vec2 centreOf(const std::string& name);

    // A tap on a control, as the window gives it.
    void tap(const std::string& name);
    // Pressing and holding a control with the pointer, and letting go; `slideOff` lets the pointer leave it.
    void holdDown(const std::string& name);
    void letGo(const std::string& name);
    void slideOff(const std::string& name);
    // The pointer held down (or not) at a canvas point.
    void pointer(engine::Vec2 at, bool down);

    jelly::test::TempFolder root_{"jelly-minigames"};
    std::unique_ptr<engine::Client> client_;
    core::Subscription steps_;
    int lastStepTask_ = 0;
};

}  // namespace jelly::tasks::test
