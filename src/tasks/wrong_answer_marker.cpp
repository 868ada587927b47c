#include "tasks/wrong_answer_marker.h"

#include "platform/engine/scene.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

void WrongAnswerMarker::start() {
    scene().destroy(gameObject(), TaskTunables::wrongLife);
}

}  // namespace jelly::tasks
