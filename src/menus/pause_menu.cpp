#include "menus/pause_menu.h"

#include "menus/language_controller.h"
#include "menus/menu_names.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/dropdown.h"
#include "platform/engine/scene.h"

namespace jelly::menus {

void PauseMenu::awake() {
    onMessage(std::string(MenuNames::onClose), [this] { onCloseClipEnded(); });
}

void PauseMenu::start() {
    auto* o = dropdown ? scene().findById(dropdown) : nullptr;
    if (auto* d = o ? o->getComponent<engine::Dropdown>() : nullptr)
        d->setValueWithoutNotify(LanguageController::setting(client()));
}

void PauseMenu::changeLanguage(int languageID) {
    if (languageID != 0 && languageID != 1) return;
    client().settings().setInt("language", languageID);
    LanguageController::clearOverride(client());
    LanguageController::languageID(client()) = languageID;
    LanguageController::select(client(), languageID);
}

void PauseMenu::closeMenu() {
    auto* o = menuClips ? scene().findById(menuClips) : nullptr;
    auto* clips = o ? o->getComponent<engine::ClipPlayer>() : nullptr;
    if (!clips || !clips->play(std::string(MenuNames::hideOptions))) onCloseClipEnded();
}

void PauseMenu::onCloseClipEnded() {
    scene().destroy(gameObject());
}

void PauseMenu::openLeaveConfirmation() {
    if (!leaveConfirmationTemplate.empty() && !scene().findWithTag(std::string(MenuNames::leaveScreen)))
        scene().instantiate(leaveConfirmationTemplate);
}

}  // namespace jelly::menus
