#include "round/result_background.h"

#include "platform/engine/scene.h"

namespace jelly::round {

void ResultBackground::awake() {
    onMessage("onEventShow", [this] { onEventShow(); });
}

void ResultBackground::onEventShow() {
    if (auto* o = screenToShow ? scene().findById(screenToShow) : nullptr) o->setActive(true);
}

}  // namespace jelly::round
