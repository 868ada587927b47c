#include "menus/screen_closer.h"

#include <string>

#include "menus/menu_names.h"
#include "platform/engine/scene.h"

namespace jelly::menus {

void ScreenCloser::awake() {
    onMessage(std::string(MenuNames::onClose), [this] { onCloseClipEnded(); });
}

void ScreenCloser::onCloseClipEnded() {
    auto* root = screenRoot ? scene().findById(screenRoot) : &gameObject();
    if (root) scene().destroy(*root);
}

}  // namespace jelly::menus
