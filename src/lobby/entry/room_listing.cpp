#include "lobby/entry/room_listing.h"

#include "lobby/entry/create_room_menu.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "protocol/room_keys.h"

namespace jelly::lobby {

std::string RoomListing::connections(const realtime::RoomInfo& room) {
    return std::to_string(room.playerCount) + "/" + std::to_string(room.maxPlayers) + " JUGADORES";
}

void RoomListing::start() {
    client().state().get<Statics>().roomListing = this;
}

void RoomListing::onDestroy() {
    // Cleared only while it still points to this entry; if another entry has started since, its
    // pointer must survive this one's destruction.
    auto& last = client().state().get<Statics>().roomListing;
    if (last == this) last = nullptr;
}

void RoomListing::setRoomInfo(const realtime::RoomInfo& room) {
    room_ = room;
    std::string nickname;
    const auto it = room.properties.find(std::string(protocol::RoomKeys::Nickname));
    if (it != room.properties.end())
        if (const auto* s = it->second.get<std::string>()) nickname = *s;
    if (auto* o = scene().findById(textId))
        if (auto* text = o->getComponent<engine::Text>()) text->text = engine::Text::literal(nickname);
    if (auto* o = scene().findById(playerCountText))
        if (auto* text = o->getComponent<engine::Text>()) text->text = connections(room);
}

void RoomListing::onButtonPressed() {
    if (CreateRoomMenu* menu = CreateRoomMenu::createRoomMenu(client())) menu->joinPublicRoom(room_.name);
}

}  // namespace jelly::lobby
