#pragma once

#include "platform/engine/component.h"

namespace jelly::tasks {

// The initialiser station's own countdown: once switched on it counts on whether or not its mini-game is
// open.
class InitialiserCountdown : public engine::Component {
  public:
    explicit InitialiserCountdown(int total) : totalTime(total) {}

    // Starts counting from 0 unless it already runs; switching on twice never restarts the count.
    void switchOn();

    int totalTime;
    // Whole seconds counted so far, and whether the count has been started.
    int time = 0;
    bool loading = false;

  private:
    engine::Routine count();
};

}  // namespace jelly::tasks
