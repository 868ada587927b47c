#include "menus/menu_install.h"

#include <string>

#include "appearance/save_load_object.h"
#include "menus/language_controller.h"
#include "menus/menu_names.h"
#include "menus/menu_screens.h"
#include "menus/pause_menu_opener.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::menus {

namespace {

// The scenes by build index: the logo, the lobby, the match, the passage between rounds.
constexpr int kLogo = 0, kRooms = 1, kGame = 2, kPassage = 3;

struct MenusInstalled {
    bool done = false;
};

void addMenus(engine::Scene& s, bool inGame) {
    auto& o = s.createObject("Menus");
    o.addComponent<LanguageController>();
    auto& pause = o.addComponent<PauseMenuOpener>();
    pause.inMatch = inGame;
    pause.matchPauseTemplate = std::string(MenuNames::pauseGameTemplate);
    pause.plainPauseTemplate = std::string(MenuNames::pauseAllTemplate);
}

}  // namespace

void MenuInstall::installClient(engine::Client& client) {
    // Extensions accumulate in the client, so a second installation would give each scene two
    // "Menus" objects, and Escape would be handled twice. The flag is kept per client, so several
    // clients in one process are each installed.
    auto& installed = client.state().get<MenusInstalled>();
    if (installed.done) return;
    installed.done = true;
    MenuScreens::registerTemplates(client.templates());
    client.extendScene(kLogo, [](engine::Scene& s) { addMenus(s, false); });
    client.extendScene(kRooms, [](engine::Scene& s) {
        addMenus(s, false);
        s.createObject("SaveLoad").addComponent<appearance::SaveLoadObject>(true);
    });
    client.extendScene(kGame, [](engine::Scene& s) {
        addMenus(s, true);
        s.createObject("SaveLoad").addComponent<appearance::SaveLoadObject>(false);
        MenuScreens::buildMatchControls(s);
    });
    client.extendScene(kPassage, [](engine::Scene& s) { addMenus(s, false); });
}

}  // namespace jelly::menus
