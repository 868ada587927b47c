#pragma once

#include <cstdint>
#include <functional>

#include "kills/kill_tunables.h"
#include "platform/engine/game_object.h"

namespace jelly::engine {
class Client;
}

namespace jelly::kills {

class KillTime;

// The kill values that outlive a screen, kept per client.
struct KillState {
    // Seconds of kill cooldown left; the kill trigger fires only at or below 0. Survives scene reloads.
    int actualTime = KillTunables::initialKillCooldown;
    // The cooldown label's component and object, registered when the label starts.
    KillTime* killTime = nullptr;
    engine::ObjectId KillTimeObject = 0;

    // Kill broadcasts dropped on receipt: malformed payloads, and those the sender had no right to send.
    std::uint64_t malformedEvents = 0;
    std::uint64_t refusedEvents = 0;

    // The round-end check after a death; the round-end code sets it.
    std::function<void(engine::Client&)> finalResult;
};

// The client's kill values.
KillState& killState(engine::Client& client);

}  // namespace jelly::kills
