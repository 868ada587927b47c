#pragma once

#include "platform/engine/component.h"

namespace jelly::engine {
class Client;
}

namespace jelly::menus {

// Quitting the application: the pause menu's quit control asks, the program's main loop ends the run.
class ExitGame : public engine::Component {
  public:
    // Asks the program to quit.
    void quitGame();

    static void quitGame(engine::Client& client);
    // True once quitting was asked for on this client.
    static bool requested(const engine::Client& client);
};

}  // namespace jelly::menus
