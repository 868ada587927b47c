#include "tasks/minigames/cable_task.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "tasks/minigames/cable_task_master.h"
#include "tasks/minigames/cables.h"
#include "tasks/tasks_tunables.h"

namespace jelly::tasks {

namespace {
constexpr const char* kArrows[4] = {"\u2192", "\u2191", "\u2190", "\u2193"};

// The angle from a to b the short way round, so 360 -> 90 turns forward a quarter, not back three.
float shortestDelta(float a, float b) {
    // The remainder lies between -360 and 360, so one correction is enough: 270 to 0 gives -270,
    // which becomes 90.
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
    showArrow();
}

void CableTask::ChangeRotation() {
    // Orientations cycle 1, 2, 3, 4 and back to 1, since 4 % 4 + 1 is 1.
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
        showArrow();
        co_await engine::wait(TasksTunables::cableTurnWait);
    } while (t < 1);
    cableTaskMaster->setCable(IDCable, Rotation);
}

// The screen draws no rotation, so the cable's label shows where it points.
void CableTask::showArrow() {
    auto* text = gameObject().getComponent<engine::Text>();
    if (!text) return;
    const float a = std::fmod(std::fmod(gameObject().rotationZ(), 360.0f) + 360.0f, 360.0f);
    text->text = kArrows[static_cast<int>(std::lround(a / 90.0f)) % 4];
}

}  // namespace jelly::tasks
