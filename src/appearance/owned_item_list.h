#pragma once

#include <string>

#include "appearance/int_bool_map.h"
#include "appearance/inventory.h"
#include "platform/engine/component.h"

namespace jelly::appearance {

// A list of hats or heads in the customisation window: the first time it becomes active, every item (named
// by its number) shows, and its control works only when the inventory marks that number owned.
class OwnedItemList : public engine::Component {
  public:
    void onEnable() override;

    // An item's control is its child named this prefix and the item's number ("HatButton_3"), so that every
    // control of the window has a name of its own to be pressed by.
    std::string buttonPrefix;

    // A locked item's image: white at this opacity.
    static constexpr float lockedOpacity = 0.25f;

  protected:
    // The inventory's map for this list.
    virtual const IntBoolMap& owned(const Inventory& inventory) const = 0;

  private:
    bool seen_ = false;
};

}  // namespace jelly::appearance
