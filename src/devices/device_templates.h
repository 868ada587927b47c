#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace jelly::engine {
class TemplateRegistry;
}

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

// The devices' templates: the pad chooser, the teleport effect, the camera screen and the full map.
class DeviceTemplates {
  public:
    // The full map's drawn size on the canvas.
    static constexpr engine::Vec2 fullMapSize{960, 600};

    static void registerAll(engine::TemplateRegistry& templates, const MapLayout& layout);
};

}  // namespace jelly::devices
