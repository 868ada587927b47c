#pragma once

namespace jelly::engine {
class Scene;
}
namespace jelly::core {
class GameData;
class NetworkManagerGame;
}  // namespace jelly::core

namespace jelly::content {

// The waiting room and start screens of the match scene: the host's phone panel with the start control,
// the two information panels with the player counter, the start screen with its countdown, versus screen
// and role cards, and the role controls that the reveal shows.
class MatchScreens {
  public:
    // Builds the screens and hands their objects to the match manager and the registry.
    static void build(engine::Scene& scene, core::GameData& data, core::NetworkManagerGame& manager);
};

}  // namespace jelly::content
