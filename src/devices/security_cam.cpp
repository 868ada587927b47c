#include "devices/security_cam.h"

#include "core/game_data.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "tasks/task_progress_bar.h"

namespace jelly::devices {

void SecurityCam::start() {
    showViews(true);
}

void SecurityCam::onDestroy() {
    showViews(false);
    // However the screen goes (its close button, a meeting's clean-up), its player no longer watches; left
    // set, the flag would re-announce the watching for the rest of the round.
    auto& s = core::GameData::statics(client());
    if (!s.gameData || !s.gameData->isLocalWatching) return;
    s.gameData->isLocalWatching = false;
    if (auto* bar = tasks::TaskProgressBar::of(scene())) bar->callWatchingCam(false);
}

void SecurityCam::showViews(bool shown) {
    const auto id = core::GameData::statics(client()).securityCameraScreen;
    if (auto* views = id ? scene().findById(id) : nullptr) views->setActive(shown);
}

}  // namespace jelly::devices
