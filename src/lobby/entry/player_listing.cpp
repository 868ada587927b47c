#include "lobby/entry/player_listing.h"

#include "core/game_data_statics.h"
#include "lobby/entry/lobby_network.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

std::string PlayerListing::entryText(const realtime::Player& player) {
    std::int32_t number = -1;
    const auto it = player.properties.find("RandomNumber");
    if (it != player.properties.end())
        if (const auto* n = it->second.get<std::int32_t>()) number = *n;
    return std::to_string(number) + ", " + player.nickname;
}

bool PlayerListing::kickShown() const {
    const realtime::RealtimeClient* n = networkOf(client());
    return n != nullptr && n->inRoom() && n->isHost() && actor != 0 && actor != n->localActor() && !kicked &&
           client().state().get<core::GameDataStatics>().gameState == core::GameStates::Waiting;
}

void PlayerListing::showKickControl() {
    if (auto* o = scene().findById(kickControl)) o->setActive(kickShown());
}

void PlayerListing::onKickPressed() {
    // The control may still be drawn for a frame after the room started or changed owner.
    if (!kickShown()) return;
    kicked = true;
    networkOf(client())->removePlayer(actor, true);
    showKickControl();
}

void PlayerListing::setPlayer(const realtime::Player& player) {
    actor = player.actorNumber;
    showKickControl();
    if (auto* o = scene().findById(textId))
        if (auto* text = o->getComponent<engine::Text>()) {
            // The nickname is shown as typed.
            const std::string shown = entryText(player);
            const auto comma = shown.find(", ");
            text->text = shown.substr(0, comma + 2) + engine::Text::literal(player.nickname);
        }
}

}  // namespace jelly::lobby
