#pragma once

namespace jelly::engine {
class GameObject;
class Scene;
}  // namespace jelly::engine

namespace jelly::kills {

// Where the kill attaches to the avatar and to the match screen.
class KillParts {
  public:
    // Adds the kill to an avatar built from the "Player" template: the controller and its trigger area on the
    // root, the death smoke on the living look, and the weapon pivot with hands, muzzle and firing clip under
    // it.
    static void install(engine::GameObject& player);
    // Creates the kill button "KillButton" and the cooldown label "killCooldownText" (both hidden until the
    // start sequence shows them to deserters) under `parent`, and records them for the kill and the round.
    static void buildControls(engine::Scene& scene, engine::GameObject* parent);
};

// Adds the kill to an avatar (see KillParts::install).
void installKillParts(engine::GameObject& player);
// Creates the kill's screen controls (see KillParts::buildControls).
void buildKillControls(engine::Scene& scene, engine::GameObject* parent);

}  // namespace jelly::kills
