#pragma once

namespace jelly::engine {
class Client;
class GameObject;
class Scene;
}  // namespace jelly::engine

namespace jelly::core {
class GameData;
}

namespace jelly::content {

// Puts the subsystems' pieces into the match: the client-wide event registrations and templates, the scene's
// bar, stations and vision objects, and the avatar's movement, looks and kill.
class MatchWiring {
  public:
    // Once per client: the kill's broadcast events, the avatar's role and vision circle from the match
    // events, and the kill, task and result-screen templates.
    static void installClient(engine::Client& client);
    // On the built match scene: the task bar, every station, the round end and the camera and vision objects.
    static void installScene(engine::Scene& scene, engine::GameObject& bar, engine::GameObject& winLose);
    // On the built match scene: the chat on its networked object, and the list of notices.
    static void installChat(engine::Scene& scene, engine::GameObject& chatObject, core::GameData& data);
    // On an avatar built by the "Player" template: movement and looks, then the kill, linked together.
    static void installAvatar(engine::GameObject& player);
};

}  // namespace jelly::content
