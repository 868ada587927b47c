#include "appearance/inventory.h"

namespace jelly::appearance {

namespace {
constexpr std::int32_t kHatCount = 13;
constexpr std::int32_t kHeadCount = 12;
constexpr std::int32_t kFreeHeadCount = 4;
}  // namespace

Inventory Inventory::fresh(NetDateTime madeAt) {
    Inventory inv;
    for (std::int32_t i = 1; i <= kHatCount; ++i) inv.hats.set(i, true);
    for (std::int32_t i = 1; i <= kHeadCount; ++i) inv.heads.set(i, true);
    for (std::int32_t i = 1; i <= kFreeHeadCount; ++i) inv.freeHeads.set(i, false);
    inv.leaveDateTime = madeAt;
    return inv;
}

}  // namespace jelly::appearance
