#include "lobby/entry/hide_loading.h"

#include <string>

#include "lobby/entry/lobby_names.h"
#include "platform/engine/scene.h"

namespace jelly::lobby {

void HideLoading::awake() {
    onMessage(std::string(LobbyNames::hideLoadingClose), [this] { onCloseClipEnded(); });
}

void HideLoading::onCloseClipEnded() {
    if (engine::GameObject* ground = scene().findById(loadingBackground)) scene().destroy(*ground);
}

}  // namespace jelly::lobby
