#include "devices/security_cam.h"

#include "core/game_data.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::devices {

void SecurityCam::start() {
    showViews(true);
}

void SecurityCam::onDestroy() {
    showViews(false);
}

void SecurityCam::showViews(bool shown) {
    const auto id = core::GameData::statics(client()).SEC_CAMERAS;
    if (auto* views = id ? scene().findById(id) : nullptr) views->setActive(shown);
}

}  // namespace jelly::devices
