#include "tasks/minigames/cable_piece.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "tasks/minigames/cable_game.h"
#include "tasks/minigames/cables.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {
// The angle from a to b the short way round, so 360 -> 90 turns forward a quarter, not back three.
float shortestDelta(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

void CableTask::start() {
    Rotation =
        static_cast<int>(client().random().range(TasksTunables::cableStartMin, TasksTunables::cableStartMax));
    gameObject().setRotationZ(Cables::rotation(Rotation));
    CableTaskMaster::shared(client())
        .Cables[static_cast<size_t>(std::clamp(IDCable, 1, TasksTunables::cableCount) - 1)] = Rotation;
}

void CableTask::ChangeRotation() {
    Rotation = Rotation % 4 + 1;
    startRoutine(turn());
}

engine::Routine CableTask::turn() {
    const float start = gameObject().rotationZ();
    const float delta = shortestDelta(start, Cables::rotation(Rotation));
    float t = 0;
    do {
        t += static_cast<float>(client().clock().deltaTime()) * TasksTunables::cableTurnSpeed;
        gameObject().setRotationZ(start + delta * std::min(t, 1.0f));
        co_await engine::wait(TasksTunables::cableTurnWait);
    } while (t < 1);
    cableTaskMaster->setCable(IDCable, Rotation);
}

}  // namespace jelly::tasks
