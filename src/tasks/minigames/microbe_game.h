#pragma once

#include <string>
#include <vector>

#include "tasks/task_mini_game.h"

namespace jelly::tasks {

// The microbe mini-game's root: counts the microbes as they start and completes on the tap that removes the
// last one.
class MicrobeGame : public TaskMiniGame {
  public:
    void start() override;

    // A microbe has started.
    void addMicrobe() { ++microbesStarted; }
    // A microbe was tapped.
    void smashMicrobe();

    std::vector<std::string> microbePictures;
    std::string open;
    int smashed = 0;
    int microbesStarted = 0;
};

}  // namespace jelly::tasks
