#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game_data.h"
#include "core/game_states.h"
#include "core/mini_game.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"
#include "platform/engine/text.h"
#include "support/quiet_client.h"
#include "support/temp_folder.h"
#include "task_scene.h"
#include "tasks/task_mini_game.h"
#include "tasks/task_progress_bar.h"

namespace jelly::tasks::test {

// One client without a room: its calls stay on it and it acts as the host.
class StationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        client_ = jelly::test::makeQuietClient(root_);
        registerTaskScene(*client_);
        client_->loadScene(2);
        alive_ = &addLocalAvatar(scene());
        avatar_ = &alive_->gameObject();
        state().gameState = core::GameStates::Playing;
        client_->frames(2);
    }
    void TearDown() override { client_.reset(); }
    engine::Scene& scene() { return client_->scene(); }
    core::GameDataStatics& state() { return core::GameData::statics(*client_); }
    TaskProgressBar& bar() { return *TaskProgressBar::of(scene()); }
    void walkTo(int taskId, int sub) {
        avatar_->setPosition(stationAt(taskId, sub));
        client_->frames(3);
    }
    void walkAway() {
        avatar_->setPosition(engine::Vec2{-50, -50});
        client_->frames(3);
    }
    // Presses and releases E over two frames; returns whether a mini-game opened on press and on release.
    std::pair<bool, bool> tapE() {
        client_->input().pressKey(engine::Key::E);
        client_->frame();
        bool onPress = opened();
        client_->input().releaseKey(engine::Key::E);
        client_->frame();
        return {onPress, opened()};
    }
    bool opened() { return scene().find("task") != nullptr; }
    // Gives the lone player the task besides the ones it has, as the referee's draw would.
    void activate(int taskId) {
        bar().initialized = true;
        auto drawn = bar().tasks;
        drawn[taskId] = core::findMiniGame(taskId)->steps;
        bar().giveTasks(0, drawn);
    }
    void press(const std::string& control) {
        ASSERT_TRUE(engine::controls::press(scene(), control)) << control;
    }
    // Walks to a station of an activated task and opens it with E.
    void openStation(int taskId, int sub) {
        activate(taskId);
        walkTo(taskId, sub);
        tapE();
        client_->frame();
        ASSERT_TRUE(opened());
    }
    // Finishes the open mini-game as its own controls would at their last step.
    void completeOpenGame() {
        auto* game = scene().find("task");
        ASSERT_NE(game, nullptr);
        game->getComponent<TaskMiniGame>()->completeTask();
    }
    std::string shown(const std::string& object) {
        auto* o = scene().find(object);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : std::string("<none>");
    }
    bool tablet() { return scene().findWithTag("Tablet") != nullptr; }

    jelly::test::TempFolder root_{"jelly-tasks"};
    std::unique_ptr<engine::Client> client_;
    engine::GameObject* avatar_ = nullptr;
    AliveFlag* alive_ = nullptr;
};

}  // namespace jelly::tasks::test
