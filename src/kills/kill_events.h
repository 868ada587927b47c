#pragma once

#include <cstdint>

#include "core/referee_ruling.h"
#include "protocol/event_payloads.h"

namespace jelly::engine {
class Client;
}

namespace jelly::kills {

// The kill broadcasts as a receiver takes them, and the round's moments the kill reacts to. The router has
// checked each broadcast against the event table and the sender's rights before these run.
class KillEvents {
  public:
    // Registers kShoot and kKill with the client's router and follows the round's start; the
    // registrations live in the client's kill state.
    static void install(engine::Client& client);
    // kShoot [shooter's avatar id, bullet type], from the shooter's deserter owner: the shot plays here.
    static void onShoot(engine::Client& client, const protocol::Shoot& shot, std::int32_t sender);
    // On the referee: a shot counts only once the shooter's cooldown has run out on the referee's clock.
    static core::Ruling judgeShot(engine::Client& client, std::int32_t sender);
    // kKill [victim's avatar id, shooter's avatar id], from the referee (or the referee's own decision): the
    // death plays here.
    static void onKillEnemy(engine::Client& client, const protocol::Kill& kill);
};

}  // namespace jelly::kills
