#pragma once

#include "core/subsystem_install.h"

namespace jelly::engine {
class Client;
class GameObject;
}  // namespace jelly::engine

namespace jelly::content {

struct MapData;

// Puts the subsystems into the match through one table of rows, one per subsystem in the build, each called
// in the table's order; the client keeps its table for its match scenes and avatars.
class MatchWiring {
  public:
    // Once per client: builds its table for the map and runs every row's client hook.
    static void installClient(engine::Client& client, const MapData& map);
    // On the built match scene: every row's scene hook.
    static void installScene(const core::MatchSceneParts& parts);
    // On an avatar built by the "Player" template: every row's avatar hook.
    static void installAvatar(engine::GameObject& player);
};

}  // namespace jelly::content
