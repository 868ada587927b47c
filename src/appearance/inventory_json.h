#pragma once

#include <nlohmann/json.hpp>

#include "appearance/inventory.h"

namespace jelly::appearance {

// The record as one JSON object: members in file order, each map's keys as strings in ascending order,
// the date-time as its ticks and kind.
nlohmann::ordered_json inventoryToJson(const Inventory& inventory);

}  // namespace jelly::appearance
