#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace jelly::content {

// An axis-aligned box given by its centre and size, in world units.
struct MapRect {
    engine::Vec2 center;
    engine::Vec2 size;
    bool contains(engine::Vec2 p) const {
        return p.x > center.x - size.x / 2 && p.x < center.x + size.x / 2 && p.y > center.y - size.y / 2 &&
               p.y < center.y + size.y / 2;
    }
};

// A named floor area (a room or a corridor); the walkable map is the union of the floors.
struct MapFloor {
    std::string name;
    MapRect area;
};

// A task station: the catalogue task's tag and id, its number within the task, and where it stands.
struct MapStation {
    std::string tag;
    int taskId = 0;
    int sub = 0;
    engine::Vec2 at;
};

// A group of teleport pads; pad k of the list has the number k + 1 in its group.
struct MapTeleportGroup {
    int group = 0;
    std::vector<engine::Vec2> pads;
};

// A door-trap door: it closes over the box; doors sharing an id close together.
struct MapDoor {
    int id = 0;
    MapRect area;
};

// A security camera drawn on the map, looking along `facing` degrees.
struct MapCamera {
    engine::Vec2 at;
    float facing = 0;
};

// One map as the file describes it; the loader has checked that it is whole.
struct MapData {
    std::string name;
    std::vector<MapFloor> floors;
    std::vector<MapRect> walls;
    std::vector<engine::Vec2> spawns;  // CSpawn1 ... CSpawn12
    engine::Vec2 camReportPos;
    engine::Vec2 meetingTable;
    std::vector<MapStation> stations;
    engine::Vec2 electricityRepairPoint;  // the electricity repair point
    engine::Vec2 teleportRepairPoint;     // the teleport-system repair point
    engine::Vec2 preRoundStation;
    engine::Vec2 cameraStation;
    engine::Vec2 emergency;
    std::vector<MapTeleportGroup> teleports;
    std::vector<MapDoor> doors;
    MapRect secretDoor;
    std::vector<MapCamera> securityCameras;
    engine::Vec2 minimapOrigin;     // world reference point A
    engine::Vec2 minimapFarCorner;  // world reference point B
};

}  // namespace jelly::content
