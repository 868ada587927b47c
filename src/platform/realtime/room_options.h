#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/realtime/value.h"

namespace jelly::realtime {

// How a room is made.
struct RoomOptions {
    // 0: no limit.
    std::int32_t maxPlayers = 0;
    bool isOpen = true;
    bool isVisible = true;
    // Members that leave asking to stay inactive are kept in the list (with their objects).
    bool keepInactiveMembers = false;
    // Property changes are delivered to the member who made them too.
    bool publishToAll = true;
    Properties initialProperties;
    // The properties the lobby sees and filters on, in order.
    std::vector<std::string> lobbyKeys;
};

}  // namespace jelly::realtime
