#include "devices/close_cameras_button.h"

#include "core/game_data.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "tasks/task_progress_bar.h"

namespace jelly::devices {

void CloseCamerasButton::stopWatching() {
    auto& s = core::GameData::statics(client());
    if (s.gameData) s.gameData->isLocalWatching = false;
    if (auto* bar = tasks::TaskProgressBar::of(scene())) bar->callWatchingCam(false);
    for (auto id : {s.detectiveCamera, s.cameraVision, s.securityCameraScreen})
        if (auto* o = id ? scene().findById(id) : nullptr) o->setActive(false);
    // The screen is the button's top-most parent.
    auto* root = &gameObject();
    while (root->parent()) root = root->parent();
    scene().destroy(*root);
}

}  // namespace jelly::devices
