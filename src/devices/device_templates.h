#pragma once

#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::engine {
class Scene;
class TemplateRegistry;
}  // namespace jelly::engine

namespace jelly::devices {

// What the devices' screens draw of the map: the content hands it over from the map file.
struct MapLayout {
    struct Box {
        engine::Vec2 center;
        engine::Vec2 size;
    };
    struct Station {
        int taskId = 0;
        int sub = 0;
        engine::Vec2 at;
    };
    struct Door {
        int id = 0;
        engine::Vec2 at;
    };
    std::vector<Box> floors;
    std::vector<Station> stations;
    std::vector<Door> doors;
    std::vector<engine::Vec2> cameras;
    engine::Vec2 origin;     // world reference point A
    engine::Vec2 farCorner;  // world reference point B
};

// The small map's objects, which the match state holds by id.
struct SmallMapIds {
    engine::ObjectId root{}, minimap{}, background{}, playerInMap{}, map2dEnd{};
};

// The devices' templates: the pad chooser, the teleport effect, the camera screen and the full map.
class DeviceTemplates {
  public:
    // The full map's drawn size on the canvas.
    static constexpr engine::Vec2 fullMapSize{960, 600};

    // The small map's drawn size on the canvas and the picture's scale (canvas pixels per world unit).
    static constexpr engine::Vec2 smallMapSize{240, 150};
    static constexpr float smallMapScale = 4;

    static void registerAll(engine::TemplateRegistry& templates, const MapLayout& layout);
    // The small map in the top left corner: a window onto the map picture, which
    // moves under the player's marker in its middle. Its task markers "1"/"1" ... "8"/"4" start hidden.
    static SmallMapIds buildSmallMap(engine::Scene& scene, const MapLayout& layout);
};

}  // namespace jelly::devices
