#pragma once

namespace jelly::engine {
class Client;
}

namespace jelly::lobby {

// The lobby's screens as templates: the create-or-join screen, the join-by-code window, the error window,
// the loading screen and the black join screen.
class LobbyTemplates {
  public:
    // Registers every lobby template on the client (replacing any of the same name).
    static void registerAll(engine::Client& client);
};

}  // namespace jelly::lobby
