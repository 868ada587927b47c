/*
 * On start, the marker asks its scene to destroy it after one second.
 */
#include "tasks/wrong.h"

#include "platform/engine/scene.h"
#include "tasks/tasks_tunables.h"

namespace jelly::tasks {

void wrong::start() {
    scene().destroy(gameObject(), TasksTunables::wrongLife);
}

}  // namespace jelly::tasks
