#include "tasks/hide_clip_events.h"

#include "platform/engine/scene.h"

namespace jelly::tasks {

void TabletaEvents::awake() {
    onMessage("Hide_Complete", [this] { Hide_Complete(); });
}

void TabletaEvents::Hide_Complete() {
    if (auto* o = hideDestroy ? scene().findById(hideDestroy) : nullptr) scene().destroy(*o);
}

}  // namespace jelly::tasks
