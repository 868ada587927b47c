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

void CablePiece::start() {
    orientation =
        static_cast<int>(client().random().range(TaskTunables::cableStartMin, TaskTunables::cableStartMax));
    gameObject().setRotationZ(Cables::rotation(orientation));
    CableGame::shared(client())
        .Cables[static_cast<size_t>(std::clamp(cableId, 1, TaskTunables::cableCount) - 1)] = orientation;
}

void CablePiece::turnToNext() {
    orientation = orientation % 4 + 1;
    startRoutine(turn());
}

engine::Routine CablePiece::turn() {
    const float start = gameObject().rotationZ();
    const float delta = shortestDelta(start, Cables::rotation(orientation));
    float t = 0;
    do {
        t += static_cast<float>(client().clock().deltaTime()) * TaskTunables::cableTurnSpeed;
        gameObject().setRotationZ(start + delta * std::min(t, 1.0f));
        co_await engine::wait(TaskTunables::cableTurnWait);
    } while (t < 1);
    cableGame->setCable(cableId, orientation);
}

}  // namespace jelly::tasks
