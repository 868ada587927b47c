#pragma once

#include "content/map_data.h"
#include "devices/device_templates.h"

namespace jelly::content {

// What the devices' screens draw of the map, read from the map file's data.
devices::MapLayout deviceLayoutOf(const MapData& map);

}  // namespace jelly::content
