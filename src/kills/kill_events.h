#pragma once

#include <cstdint>

#include "platform/realtime/value.h"

namespace jelly::engine {
class Client;
}

namespace jelly::kills {

// The kill broadcasts as a receiver takes them: checked against the table and against the stamped sender,
// then handed to this client's own avatar's controller.
class KillEvents {
  public:
    // SHOOT [shooter's avatar id, bullet type]: played only when the sender owns that avatar and is a
    // deserter.
    static void onShoot(engine::Client& client, const realtime::ValueArray& payload, std::int32_t sender);
    // KILL_ENEMY [victim's avatar id, shooter's avatar id]: played only when the sender owns the victim.
    static void onKillEnemy(engine::Client& client, const realtime::ValueArray& payload, std::int32_t sender);
    // Routes a broadcast event to the two handlers above; false for the codes the kill does not handle.
    static bool dispatch(engine::Client& client, std::uint8_t code, const realtime::ValueArray& payload,
                         std::int32_t sender);
};

}  // namespace jelly::kills
