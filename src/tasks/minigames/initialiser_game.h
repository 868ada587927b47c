#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "tasks/task_mini_game.h"

namespace jelly::tasks {

class InitialiserCountdown;

// The initialiser's screen: switches the station's counter on and shows the seconds left; it finishes once
// the counter has run out, whether it was open all along or opened again afterwards.
class InitialiserGame : public TaskMiniGame {
  public:
    // Called by the station right after the copy is made, once the counter has been handed over.
    void onOpen();
    // Bound to the switch-on control.
    void powerOn();
    void update() override;
    // Only the tablet: the controls and the close control went when the countdown ended.
    void completeTask() override;

    engine::ObjectId power = 0, startingDisplay = 0, secondsText = 0;
    std::string open;
    InitialiserCountdown* stationCounter = nullptr;
    bool taskEnabled = true;
    // The counter value shown last.
    int time = 0;

  private:
    void showRemaining(int counted);
    // The countdown is over: the finishing look, then the tablet after a wait.
    void finish(double wait);
    void setPower(bool usable);
    void showDisplay();
};

}  // namespace jelly::tasks
