#include "kills/body_found.h"

#include "kills/kill_tunables.h"

namespace jelly::kills {

void BodyFound::start() {
    startRoutine("DeadTime", countDeadTime());
}

engine::Routine BodyFound::countDeadTime() {
    for (;;) {
        co_await engine::wait(KillTunables::cooldownTick);
        ++DeadTime;
    }
}

}  // namespace jelly::kills
