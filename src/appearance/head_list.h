#pragma once

#include "appearance/owned_item_list.h"

namespace jelly::appearance {

// The customisation window's head list, enabled by the inventory's heads.
class HeadList : public OwnedItemList {
  protected:
    const IntBoolMap& owned(const Inventory& inventory) const override { return inventory.heads; }
};

}  // namespace jelly::appearance
