#pragma once

#include <cstdint>

#include "platform/realtime/value.h"

namespace jelly::engine {
class Client;
}

namespace jelly::core {

// The subsystems' broadcast events to the other players of the room.
class RoomBroadcast {
  public:
    // Sends a broadcast event to the others; nothing without a room, so one client alone plays on.
    static void raise(engine::Client& client, std::uint8_t code, const realtime::ValueArray& payload);
};

}  // namespace jelly::core
