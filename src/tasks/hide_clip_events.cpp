#include "tasks/hide_clip_events.h"

#include "platform/engine/scene.h"

namespace jelly::tasks {

void HideClipEvents::awake() {
    onMessage("Hide_Complete", [this] { onHideComplete(); });
}

void HideClipEvents::onHideComplete() {
    if (auto* o = hideTarget ? scene().findById(hideTarget) : nullptr) scene().destroy(*o);
}

}  // namespace jelly::tasks
