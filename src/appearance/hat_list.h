#pragma once

#include "appearance/owned_item_list.h"

namespace jelly::appearance {

// The customisation window's hat list, enabled by the inventory's hats.
class HatList : public OwnedItemList {
  protected:
    const IntBoolMap& owned(const Inventory& inventory) const override { return inventory.hats; }
};

}  // namespace jelly::appearance
