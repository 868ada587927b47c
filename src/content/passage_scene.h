#pragma once

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Client;
class Scene;
}  // namespace jelly::engine

namespace jelly::content {

// The passage scene's objects.
struct PassageScreen {
    engine::ObjectId background{}, waitingText{}, exitButton{}, exitText{}, interstitial{};
};

// The passage scene "LOAD" (build index 3) between two rounds: a waiting text, the exit control and the
// component that takes the room on to the next match.
class PassageScene {
  public:
    // Fills the scene.
    static PassageScreen build(engine::Scene& scene);
    // Registers the scene for this client.
    static void registerWith(engine::Client& client);
};

}  // namespace jelly::content
