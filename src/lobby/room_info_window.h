#pragma once

#include <vector>

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Client;
class Scene;
}  // namespace jelly::engine

namespace jelly::lobby {

// The room info window's objects.
struct RoomInfoWindowScreen {
    engine::ObjectId root{}, panel{}, code{}, publicSwitch{}, close{};
    // Per setting, in the panel's order: its shown value (text or toggle) and its controls.
    std::vector<engine::ObjectId> values, controls;
};

// The room info window: the room code, the public/private switch and the thirteen settings with their plus
// and minus controls (toggles for the two on/off settings).
class RoomInfoWindow {
  public:
    static RoomInfoWindowScreen build(engine::Scene& scene, engine::GameObject* parent);
    // Registers the window's template on the client.
    static void registerTemplate(engine::Client& client);
};

}  // namespace jelly::lobby
