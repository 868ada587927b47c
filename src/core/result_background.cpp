#include "core/result_background.h"

#include "platform/engine/scene.h"

namespace jelly::core {

void WIN_LOSE_BG::awake() {
    onMessage("onEventShow", [this] { onEventShow(); });
}

void WIN_LOSE_BG::onEventShow() {
    if (auto* o = screenToShow ? scene().findById(screenToShow) : nullptr) o->setActive(true);
}

}  // namespace jelly::core
