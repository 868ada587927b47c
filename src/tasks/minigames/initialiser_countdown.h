#pragma once

#include "platform/engine/component.h"

namespace jelly::tasks {

// The initialiser station's own countdown: once switched on it counts on whether or not its mini-game is
// open.
class Inicializador_Counter : public engine::Component {
  public:
    explicit Inicializador_Counter(int total) : totalTime(total) {}

    // Starts counting from 0 unless it already runs; switching on twice never restarts the count.
    void CargaInicilizada();

    int totalTime;
    // Whole seconds counted so far, and whether the count has been started.
    int time = 0;
    bool loading = false;

  private:
    engine::Routine count();
};

}  // namespace jelly::tasks
