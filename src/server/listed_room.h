#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/realtime/message.h"

namespace jelly::server {

// A room as the cluster's directory holds it: what another node needs to list it, filter it, and send a
// client to the node that serves it.
struct ListedRoom {
    std::string name;
    // The id of the node that serves the room.
    std::string node;
    std::string lobby;
    std::string appVersion;
    std::int32_t playerCount = 0;
    std::int32_t maxPlayers = 0;
    bool open = true;
    bool visible = true;
    std::vector<std::string> lobbyKeys;
    // Only the lobby-visible properties, still packed.
    realtime::PackedProperties properties;
    bool operator==(const ListedRoom&) const = default;
};

// The directory's wire form of a room: MessagePack, with values as the codec packs them.
std::string encodeListedRoom(const ListedRoom& room);
// False with a reason when the bytes are not a room written by encodeListedRoom.
bool decodeListedRoom(const std::string& bytes, ListedRoom& out, std::string& error);

}  // namespace jelly::server
