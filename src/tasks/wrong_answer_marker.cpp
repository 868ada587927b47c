#include "tasks/wrong_answer_marker.h"

#include "platform/engine/scene.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

void wrong::start() {
    scene().destroy(gameObject(), TasksTunables::wrongLife);
}

}  // namespace jelly::tasks
