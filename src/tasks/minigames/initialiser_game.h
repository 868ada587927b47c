#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "tasks/task_mini_game.h"

namespace jelly::tasks {

class Inicializador_Counter;

// The initialiser's screen: switches the station's counter on and shows the seconds left; it finishes once
// the counter has run out, whether it was open all along or opened again afterwards.
class Inicializador_Master : public TaskMiniGame {
  public:
    // Called by the station right after the copy is made, once the counter has been handed over.
    void Open();
    // Bound to the switch-on control.
    void poweron();
    void update() override;
    // Only the tablet: the controls and the close control went when the countdown ended.
    void CompleteTask() override;

    engine::ObjectId power = 0, encendiendo = 0, iniciando = 0;
    std::string open;
    Inicializador_Counter* inicializador_Counter = nullptr;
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
