#include "tasks/minigames/initialiser_countdown.h"

namespace jelly::tasks {

void InitialiserCountdown::switchOn() {
    if (loading) return;
    loading = true;
    time = 0;
    startRoutine(count());
}

engine::Routine InitialiserCountdown::count() {
    while (time < totalTime) {
        co_await engine::wait(1.0);
        ++time;
    }
}

}  // namespace jelly::tasks
