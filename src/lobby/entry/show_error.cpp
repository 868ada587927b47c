#include "lobby/entry/show_error.h"

#include "lobby/entry/error_show.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::lobby {

void ShowError::start() {
    client().state().get<Statics>().errorTemplate = errorTemplate;
}

void ShowError::showError(engine::Scene& scene, const std::string& text) {
    // One window at a time: the player reads and closes the first message before any other is shown.
    if (scene.anyWithTag(std::string(LobbyNames::errorTag))) return;
    // The join screen covers the lobby's controls, so it has to go before the player can act on
    // the error.
    if (engine::GameObject* black = scene.findWithTag(std::string(LobbyNames::blackScreenTag)))
        scene.destroy(*black);
    engine::GameObject* window = scene.instantiate(scene.client().state().get<Statics>().errorTemplate);
    if (!window) return;
    if (auto* shown = window->getComponent<ErrorShow>()) shown->ShowError(text);
}

}  // namespace jelly::lobby
