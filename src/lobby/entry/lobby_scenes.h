#pragma once

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Client;
class Scene;
}  // namespace jelly::engine

namespace jelly::lobby {

// The logo screen's objects.
struct LogoScreen {
    engine::ObjectId root{}, title{}, subtitle{};
};

// The scenes before a match: the logo (build index 0) and the lobby "Rooms" (build index 1).
class LobbyScenes {
  public:
    // The logo screen; its clip's end loads the lobby.
    static LogoScreen buildLogo(engine::Scene& scene);
    // The lobby: the connection, the screen set with the create-or-join screen, the error shower and the
    // loading screen.
    static void buildRooms(engine::Scene& scene);
};

// Registers the logo and lobby scenes and the lobby's templates on a client. The match scene "Game" (build
// index 2), which creating a room loads, is registered by the content.
void registerLobbyScenes(engine::Client& client);

}  // namespace jelly::lobby
