#include "menus/screen_closer.h"

#include <string>

#include "menus/menu_names.h"
#include "platform/engine/scene.h"

namespace jelly::menus {

void close_event::awake() {
    onMessage(std::string(MenuNames::onClose), [this] { Event_OnClose(); });
}

void close_event::Event_OnClose() {
    auto* root = allItem ? scene().findById(allItem) : &gameObject();
    if (root) scene().destroy(*root);
}

}  // namespace jelly::menus
