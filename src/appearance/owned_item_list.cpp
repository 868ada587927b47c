#include "appearance/owned_item_list.h"

#include <charconv>
#include <string>

#include "appearance/client_inventory.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"

namespace jelly::appearance {

void OwnedItemList::onEnable() {
    if (seen_) return;
    seen_ = true;
    const IntBoolMap& map = owned(ClientInventory::of(client()).savedGame.inventory);
    for (auto* item : gameObject().children()) {
        const std::string& name = item->name();
        int number = 0;
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
        // An item not named by a number is none of the inventory's: it is left as it is.
        if (ec != std::errc() || end != name.data() + name.size()) continue;
        item->setActive(true);
        auto* button = item->findChild(buttonPrefix + name);
        if (!button) continue;
        const bool isOwned = map.get(number);
        if (auto* b = button->getComponent<engine::Button>()) b->interactable = isOwned;
        if (!isOwned)
            if (auto* image = button->getComponent<engine::Image>()) image->color = {1, 1, 1, lockedOpacity};
    }
}

}  // namespace jelly::appearance
