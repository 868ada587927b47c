#include "lobby/entry/player_listing.h"

#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace jelly::lobby {

std::string PlayerListing::entryText(const realtime::Player& player) {
    std::int32_t number = -1;
    const auto it = player.properties.find("RandomNumber");
    if (it != player.properties.end())
        if (const auto* n = it->second.get<std::int32_t>()) number = *n;
    return std::to_string(number) + ", " + player.nickname;
}

void PlayerListing::setPlayer(const realtime::Player& player) {
    actor = player.actorNumber;
    if (auto* o = scene().findById(textId))
        if (auto* text = o->getComponent<engine::Text>()) {
            // The nickname is shown as typed.
            const std::string shown = entryText(player);
            const auto comma = shown.find(", ");
            text->text = shown.substr(0, comma + 2) + engine::Text::literal(player.nickname);
        }
}

}  // namespace jelly::lobby
