#pragma once

namespace jelly::engine {
class Client;
}

namespace jelly::menus {

// Puts the menus on a player program: the pause menu and the language controller in every scene, the
// inventory's loading in the lobby and the match, and the match's pause and exit controls.
class MenuInstall {
  public:
    static void installClient(engine::Client& client);
};

}  // namespace jelly::menus
