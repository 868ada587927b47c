#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/realtime/value.h"

namespace jelly::engine {
class LocalSettings;
}

namespace jelly::lobby {

// A room's initial properties in the order they are written.
using CreationTable = std::vector<std::pair<std::string, realtime::Value>>;

// Everything a new room is made with: limits, flags, lobby, properties and the lobby-visible keys.
struct RoomCreation {
    int maxPlayers = 10;
    bool isOpen = true;
    bool isVisible = true;
    // Every property change reaches every member, its maker included.
    bool publishToAll = true;
    std::string lobbyName;
    CreationTable properties;
    std::vector<std::string> lobbyKeys;

    // The properties as a key-ordered table, as the service stores them.
    realtime::Properties propertyTable() const;
};

// The creation table: each rule from the creator's local settings, or its default when nothing is stored;
// the mirrors "C0" to "C2" come from the same settings, "C3" from "isPublic".
CreationTable buildCreationTable(const engine::LocalSettings& settings, const std::string& nickname,
                                 const std::string& roomCode);
// The full set of options for a room made by this creator with this code.
RoomCreation makeRoomCreation(const engine::LocalSettings& settings, const std::string& nickname,
                              const std::string& roomCode);

}  // namespace jelly::lobby
