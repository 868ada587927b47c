#pragma once

#include <cstdint>
#include <string>

#include "platform/realtime/value.h"

namespace jelly::realtime {

// A member of the current room as this client sees it.
struct Player {
    std::int32_t actorNumber = 0;
    std::string nickname;
    Properties properties;
    bool inactive = false;
    bool isLocal = false;
    bool isHost = false;
    // The public id the service gives the player, kept over its reconnections.
    std::string stableId;
};

}  // namespace jelly::realtime
