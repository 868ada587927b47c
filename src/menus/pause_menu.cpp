#include "menus/pause_menu.h"

#include "menus/language_controller.h"
#include "menus/menu_names.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/dropdown.h"
#include "platform/engine/scene.h"

namespace jelly::menus {

void Pause_Options::awake() {
    onMessage(std::string(MenuNames::onClose), [this] { Event_OnClose(); });
}

void Pause_Options::start() {
    auto* o = dropdown ? scene().findById(dropdown) : nullptr;
    if (auto* d = o ? o->getComponent<engine::Dropdown>() : nullptr)
        d->setValueWithoutNotify(LanguageController::setting(client()));
}

void Pause_Options::ChangeLanguage(int languageID) {
    if (languageID != 0 && languageID != 1) return;
    client().settings().setInt("language", languageID);
    LanguageController::clearOverride(client());
    LanguageController::languageID(client()) = languageID;
    LanguageController::select(client(), languageID);
}

void Pause_Options::CloseOptions() {
    auto* o = PauseAnim ? scene().findById(PauseAnim) : nullptr;
    auto* clips = o ? o->getComponent<engine::ClipPlayer>() : nullptr;
    if (!clips || !clips->play(std::string(MenuNames::hideOptions))) Event_OnClose();
}

void Pause_Options::Event_OnClose() {
    scene().destroy(gameObject());
}

void Pause_Options::EndGame() {
    if (!endGamePrefab.empty() && !scene().findWithTag(std::string(MenuNames::leaveScreen)))
        scene().instantiate(endGamePrefab);
}

}  // namespace jelly::menus
