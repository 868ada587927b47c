#pragma once

#include <string>
#include <vector>

#include "tasks/task_mini_game.h"

namespace jelly::tasks {

// The microbe mini-game's root: counts the microbes as they start and completes on the tap that removes the
// last one.
class SmashInsectMaster : public TaskMiniGame {
  public:
    void start() override;

    // A microbe has started.
    void AddInsect() { ++maxInsect; }
    // A microbe was tapped.
    void SmashInsect();

    std::vector<std::string> insectVariatons;
    std::string open;
    int smashed = 0;
    int maxInsect = 0;
};

}  // namespace jelly::tasks
