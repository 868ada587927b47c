#pragma once

namespace jelly::engine {
class Client;
class GameObject;
class Scene;
}  // namespace jelly::engine

namespace jelly::core {

class GameData;

// The match scene's shared objects a subsystem builds on, once the map and the screens exist.
struct MatchSceneParts {
    engine::Scene& scene;
    engine::GameObject& progressBar;
    engine::GameObject& roundEnd;
    engine::GameObject& chat;
    GameData& data;
};

// How one subsystem puts itself into a match; the composition root lists one per subsystem in a table and
// calls each hook on every row in the table's order, so a subsystem left out of the build is just a row less.
class SubsystemInstall {
  public:
    virtual ~SubsystemInstall() = default;
    // Once per client, before its first match scene: event registrations, subscriptions and templates.
    virtual void onClient(engine::Client&) {}
    // On the built match scene.
    virtual void onScene(const MatchSceneParts&) {}
    // On an avatar the "Player" template built.
    virtual void onAvatar(engine::GameObject&) {}
};

}  // namespace jelly::core
