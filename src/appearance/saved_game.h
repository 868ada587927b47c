#pragma once

#include "appearance/inventory.h"

namespace jelly::appearance {

// The record the game keeps in memory; its only member is the inventory.
struct SavedGame {
    Inventory inventory;

    bool operator==(const SavedGame&) const = default;
};

}  // namespace jelly::appearance
