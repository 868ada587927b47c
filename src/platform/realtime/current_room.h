#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/realtime/player.h"
#include "platform/realtime/value.h"

namespace jelly::realtime {

// The room this client is in, kept current by the service's messages.
struct CurrentRoom {
    std::string name;
    std::int32_t maxPlayers = 0;
    bool open = true;
    bool visible = true;
    bool publishToAll = true;
    Properties properties;
    std::vector<std::string> lobbyKeys;
    // Members by actor number, so every walk is in actor order.
    std::map<std::int32_t, Player> players;
    std::int32_t hostActor = 0;
    // The room's referee, a member the service runs that is no player (0 while the room has none).
    std::int32_t refereeActor = 0;
    // The scene the host last loaded for everybody (-1 and "" before any).
    std::int32_t sceneIndex = -1;
    std::string sceneName;

    // Members that are not inactive.
    std::int32_t playerCount() const {
        return static_cast<std::int32_t>(
            std::count_if(players.begin(), players.end(), [](const auto& p) { return !p.second.inactive; }));
    }
};

}  // namespace jelly::realtime
