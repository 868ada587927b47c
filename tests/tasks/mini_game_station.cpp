#include "mini_game_station.h"

#include "core/game_data.h"
#include "core/game_states.h"
#include "core/match_event_hub.h"
#include "core/mini_game.h"
#include "platform/engine/collider.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"
#include "support/quiet_client.h"
#include "task_scene.h"
#include "tasks/task_match_events.h"
#include "tasks/task_progress_bar.h"

namespace jelly::tasks::test {

void MiniGameStation::SetUp() {
    client_ = jelly::test::makeQuietClient(root_);
    registerTaskScene(*client_);
    client_->loadScene(2);
    addLocalAvatar(scene());
    core::GameData::statics(*client_).gameState = core::GameStates::Playing;
    steps_ = core::MatchEventHub::of<tasks::StepCompleted>(*client_).subscribe(
        [this](const tasks::StepCompleted& e) { lastStepTask_ = e.task; });
    client_->frames(2);
}

engine::Scene& MiniGameStation::scene() {
    return client_->scene();
}

void MiniGameStation::openStation(int taskId, int sub) {
    auto& bar = *TaskProgressBar::of(scene());
    bar.initialized = true;
    // Given as the referee's draw would give it, so that its steps count.
    bar.giveTasks(0, {{taskId, core::findMiniGame(taskId)->steps}});
    scene().find("Me")->setPosition(stationAt(taskId, sub));
    client_->frames(3);
    tapE();
    ASSERT_TRUE(opened()) << "task " << taskId;
}

void MiniGameStation::tapE() {
    client_->input().pressKey(engine::Key::E);
    // The key must stay down for a frame, or the press and the release would fall together before
    // the game looks at the input.
    client_->frame();
    client_->input().releaseKey(engine::Key::E);
    client_->frames(2);
}

bool MiniGameStation::opened() {
    return scene().find("task") != nullptr;
}

bool MiniGameStation::tablet() {
    return scene().findWithTag("Tablet") != nullptr;
}

int MiniGameStation::sendTablet() {
    EXPECT_TRUE(engine::controls::press(scene(), "TabletConfirm"));
    client_->runFor(1.5);
    return core::GameData::statics(*client_).gameData->totalTasksCompleted;
}

engine::GameObject& MiniGameStation::control(const std::string& name) {
    auto* o = scene().find(name);
    if (!o) ADD_FAILURE() << "no " << name;
    return *o;
}

engine::Vec2 MiniGameStation::centreOf(const std::string& name) {
    return control(name).getComponent<engine::RectTransform>()->canvasRect().center();
}

void MiniGameStation::tap(const std::string& name) {
    ASSERT_TRUE(engine::controls::press(scene(), name)) << name;
}

void MiniGameStation::holdDown(const std::string& name) {
    auto& input = client_->input();
    // Pointer, button and touch are all set before the press is fired, so whatever handles the
    // press already finds the control held.
    input.setPointer(centreOf(name), true);
    input.pressButton(name);
    input.setTouched(name, true);
    engine::controls::press(scene(), name);
}

void MiniGameStation::letGo(const std::string& name) {
    auto& input = client_->input();
    // Lifts the pointer where it is, without moving it.
    input.setPointer(input.pointer(), false);
    input.releaseButton(name);
    input.setTouched(name, false);
}

void MiniGameStation::slideOff(const std::string& name) {
    // Ends only the touch; the pointer and the button stay down, unlike in letGo().
    client_->input().setTouched(name, false);
}

void MiniGameStation::pointer(engine::Vec2 at, bool down) {
    client_->input().setPointer(at, down);
}

}  // namespace jelly::tasks::test
