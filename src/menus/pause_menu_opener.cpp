#include "menus/pause_menu_opener.h"

#include "menus/menu_names.h"
#include "menus/pause_menu.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::menus {

void PauseMenuOpener::update() {
    if (!client().input().keyDown(engine::Key::Escape)) return;
    // A second Escape closes the open menu, as a desktop player expects.
    if (auto* open = scene().findWithTag(std::string(MenuNames::pauseTag))) {
        if (auto* options = open->getComponent<PauseMenu>())
            options->closeMenu();
        else
            scene().destroy(*open);
        return;
    }
    openPauseMenu();
}

void PauseMenuOpener::openPauseMenu() {
    const std::string& name = inMatch ? matchPauseTemplate : plainPauseTemplate;
    if (!scene().findWithTag(std::string(MenuNames::pauseTag))) scene().instantiate(name);
}

}  // namespace jelly::menus
