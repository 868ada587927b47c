#include "lobby/entry/logo_show.h"

#include <string>

#include "lobby/entry/lobby_names.h"
#include "platform/engine/client.h"

namespace jelly::lobby {

void LogoShow::awake() {
    onMessage(std::string(LobbyNames::logoEnded), [this] { onLogoClipEnded(); });
}

void LogoShow::onLogoClipEnded() {
    if (!client().loadScene(LobbyNames::roomsBuildIndex))
        client().log().error("The lobby scene is not registered; the logo stays.");
}

}  // namespace jelly::lobby
