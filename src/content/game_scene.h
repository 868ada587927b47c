#pragma once

#include <filesystem>
#include <string>

#include "content/map_data.h"

namespace jelly::engine {
class Client;
class Scene;
}  // namespace jelly::engine

namespace jelly::core {
class MatchNetwork;
}

namespace jelly::content {

// Builds the match scene "Game" from a map: the map's objects, the scene objects the match finds by name
// or tag, and "EventSystem" with the match state, which awakes last so that it sees everything else.
class GameScene {
  public:
    // Fills the scene from the map; with a null network the scene's own match manager serves the match state.
    static void build(engine::Scene& scene, const MapData& map, core::MatchNetwork* network);
    // Registers the templates and the scene with build index 2 for this client.
    static void registerWith(engine::Client& client, MapData map, core::MatchNetwork* network);
    // Loads the map file and registers the scene; on a broken file returns the error and leaves the
    // client's scenes as they were. Returns an empty string on success.
    static std::string registerFromFile(engine::Client& client, const std::filesystem::path& mapFile,
                                        core::MatchNetwork* network);
};

}  // namespace jelly::content
