#include "tasks/minigames/initialiser_countdown.h"

namespace jelly::tasks {

void Inicializador_Counter::CargaInicilizada() {
    if (loading) return;
    loading = true;
    time = 0;
    startRoutine(count());
}

engine::Routine Inicializador_Counter::count() {
    while (time < totalTime) {
        co_await engine::wait(1.0);
        ++time;
    }
}

}  // namespace jelly::tasks
