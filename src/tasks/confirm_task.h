#pragma once

#include "platform/engine/game_object.h"
#include "tasks/task_mini_game.h"

namespace jelly::tasks {

// The plain mini-game of a task whose own game is not built yet: one confirm control that ends in the tablet.
class ConfirmTask : public TaskMiniGame {
  public:
    engine::ObjectId confirm = 0;

  protected:
    void disableControls() override;
};

}  // namespace jelly::tasks
