/*
 * Switches off the confirm button; an id of 0 or a missing object or button is skipped.
 */
#include "tasks/confirm_task.h"

#include "platform/engine/button.h"
#include "platform/engine/scene.h"

namespace jelly::tasks {

void ConfirmTask::disableControls() {
    if (auto* o = confirm ? scene().findById(confirm) : nullptr)
        if (auto* b = o->getComponent<engine::Button>()) b->interactable = false;
}

}  // namespace jelly::tasks
