#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/subscription.h"
#include "kills/kill_tunables.h"
#include "platform/engine/game_object.h"

namespace jelly::engine {
class Client;
}

namespace jelly::kills {

class KillCooldownLabel;

// The kill values that outlive a screen, kept per client.
struct KillState {
    // Seconds of kill cooldown left; the kill trigger fires only at or below 0. Survives scene reloads.
    int cooldownLeft = KillTunables::initialKillCooldown;
    // The cooldown label's component and object, registered when the label starts.
    KillCooldownLabel* cooldownLabel = nullptr;
    engine::ObjectId cooldownLabelObject = 0;

    // On the referee, by its own clock: no shot counts before `shotsFrom` (the round's start and a meeting's
    // end hold every weapon), nor before a shooter's own cooldown after its last shot.
    double shotsFrom = 0;
    std::map<std::int32_t, double> nextShotOf;

    // The kill's registrations with the client's router and match events, for as long as the client lives.
    std::vector<core::Subscription> registrations;
};

// The client's kill values.
KillState& killState(engine::Client& client);
// Every weapon waits `seconds` from now on this client's clock, as the referee counts it.
void holdShots(engine::Client& client, int seconds);

}  // namespace jelly::kills
