#pragma once

#include <string>

#include "platform/engine/game_object.h"

namespace jelly::devices {

// What the maps' screens need of the match scene, written by the composition root each time it builds the
// scene and kept per client (in its state); read only while the scene's match state exists.
struct MapScreenIds {
    // The full map's template.
    std::string fullMapTemplate;
    // The small map's moving marker and its far corner, and the world points the map's corners stand for.
    engine::ObjectId playerInMap = 0, map2dEnd = 0, map3dParent = 0, map3dEnd = 0;
};

}  // namespace jelly::devices
