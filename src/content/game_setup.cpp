#include "content/game_setup.h"

#include <cstdlib>

#include "content/game_scene.h"
#include "lobby/entry/lobby_scenes.h"
#include "menus/menu_install.h"
#include "platform/engine/client.h"

namespace jelly::content {

std::filesystem::path assetsDir() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("JELLY_ASSETS_DIR"); env && *env) return env;
    return JELLY_DEFAULT_ASSETS_DIR;
}

std::string installGame(engine::Client& client, const std::filesystem::path& assets) {
    lobby::registerLobbyScenes(client);
    menus::MenuInstall::installClient(client);
    // Comes last, so the lobby and menus are installed even when the map fails. The null network
    // selects the scene's own manager.
    return content::GameScene::registerFromFile(client, assets / "maps" / "base.json", nullptr);
}

}  // namespace jelly::content
