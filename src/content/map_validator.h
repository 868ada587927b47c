#pragma once

#include "content/map_data.h"

namespace jelly::content {

class MapReader;

// The rules a whole map must keep: every object the match looks for is there once, numbered as the match
// expects, and everything an avatar must reach stands on a floor and outside the walls.
class MapValidator {
  public:
    // Records the first broken rule on the reader.
    static void check(const MapData& map, MapReader& reader);
};

}  // namespace jelly::content
