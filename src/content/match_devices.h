#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::engine {
class GameObject;
class Scene;
}  // namespace jelly::engine

namespace jelly::core {
class GameData;
}

namespace jelly::content {

struct MapData;

// The devices' behaviour on the objects the map builds. A build without the devices links the empty version
// of these, so the same map plays with bare pads, doors and cameras.
class MatchDevices {
  public:
    // A station or prop drawn in front of avatars below it and behind avatars above it.
    static void drawOrder(engine::GameObject& object);
    // A teleport pad: pad `sub` of the `max` pads of group `group`.
    static void pad(engine::GameObject& pad, int group, int sub, int max);
    static void door(engine::GameObject& door, int id, engine::Vec2 size);
    static void secretDoor(engine::Scene& scene, engine::GameObject& door, engine::Vec2 size);
    static void camera(engine::GameObject& camera);
    // The camera views under `views`, and the devices' template names the match state hands out.
    static void cameraViews(engine::Scene& scene, engine::GameObject& views, const MapData& map,
                            core::GameData& data);
    // The small map with the control that opens the full one; origin and farCorner are the world points its
    // corners stand for.
    static void minimap(engine::Scene& scene, const MapData& map, core::GameData& data,
                        engine::ObjectId origin, engine::ObjectId farCorner);
};

}  // namespace jelly::content
