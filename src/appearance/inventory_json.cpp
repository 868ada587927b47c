#include "appearance/inventory_json.h"

#include <string>

namespace jelly::appearance {

namespace {

nlohmann::ordered_json mapToJson(const IntBoolMap& map) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    // Ascending as numbers, not as text: 2 comes before 10.
    for (const auto& [key, value] : map.entries()) o[std::to_string(key)] = value;
    return o;
}

// Follows .NET's kind numbers, where 3 marks a local time that daylight saving makes ambiguous,
// hence the same name as 2.
const char* kindName(std::uint8_t kind) {
    switch (kind) {
        case 1:
            return "Utc";
        case 2:
        case 3:
            return "Local";
        default:
            return "Unspecified";
    }
}

}  // namespace

nlohmann::ordered_json inventoryToJson(const Inventory& inv) {
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["hats"] = mapToJson(inv.hats);
    o["heads"] = mapToJson(inv.heads);
    o["FreeHeads"] = mapToJson(inv.freeHeads);
    o["isAppReview"] = inv.isAppReview;
    o["ads"] = inv.ads;
    nlohmann::ordered_json when = nlohmann::ordered_json::object();
    when["ticks"] = inv.leaveDateTime.ticks;
    when["kind"] = kindName(inv.leaveDateTime.kind);
    o["leaveDateTime"] = when;
    o["reloadTimes"] = inv.reloadTimes;
    o["reloadTimesReview"] = inv.reloadTimesReview;
    o["exitButtonPressed"] = inv.exitButtonPressed;
    o["ComeBackTimes"] = inv.comeBackTimes;
    return o;
}

}  // namespace jelly::appearance
