#include "tasks/mini_game_camera.h"

#include "platform/engine/camera.h"
#include "platform/engine/scene.h"

namespace jelly::tasks {

void MiniGameCamera::start() {
    if (auto* cam = scene().findComponent<engine::Camera>()) renderCamera = cam->gameObject().id();
}

}  // namespace jelly::tasks
