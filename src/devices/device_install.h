#pragma once

#include <string>

#include "platform/engine/math.h"

namespace jelly::engine {
class Client;
class GameObject;
class Scene;
}  // namespace jelly::engine

namespace jelly::devices {

struct MapLayout;

// Puts the devices' behaviour on the objects the map built; the composition root calls these.
class DeviceInstall {
  public:
    // The client's device broadcasts and templates.
    static void installClient(engine::Client& client, const MapLayout& layout);
    // A teleport pad (its trigger area): pad `sub` of the `max` pads of group `group`.
    static void pad(engine::GameObject& pad, int group, int sub, int max);
    // A door-trap door of that id over a box of that size (its blocking box is on the object, off while
    // open).
    static void door(engine::GameObject& door, int id, engine::Vec2 size);
    // The secret door (its blocking box is on the object) and a trigger area around it.
    static void secretDoor(engine::Scene& scene, engine::GameObject& door, engine::Vec2 size);
    // A security camera drawn on the map.
    static void camera(engine::GameObject& camera);
    // The camera views under the scene's views object, one at each camera's spot.
    static void cameraViews(engine::Scene& scene, engine::GameObject& views, const MapLayout& layout);
    // A station or prop drawn in front of avatars below it and behind avatars above it.
    static void drawOrder(engine::GameObject& object, engine::GameObject& drawing);
    // The control that opens the full map, under the small map.
    static void mapButton(engine::Scene& scene);
    // The avatar's map and the detective's scanning range (both working on the local avatar only).
    static void avatar(engine::GameObject& avatar);
};

}  // namespace jelly::devices
