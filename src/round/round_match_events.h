#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/game_object.h"

namespace jelly::round {

// The round's match events, fetched by type from core's MatchEventHub.

// Play starts: the room's players, the room settings as this client holds them, this client's avatar and
// the avatar whose kill trigger opens (either may be missing).
struct RoundStarted {
    std::vector<std::int32_t> players;
    std::vector<std::pair<std::string, float>> settings;
    engine::GameObject* localAvatar = nullptr;
    engine::GameObject* triggerAvatar = nullptr;
};
// This client's own role, as the reveal showed it.
struct RoleKnown {
    std::int32_t actor;
    std::int32_t role;
};
// A player left the room while this client was in the match scene.
struct PlayerLeft {
    std::int32_t actor;
};
// A player left while the round was being played or a meeting ran: their steps leave the bar's total.
struct PlayerLeftPlay {
    std::int32_t actor;
};
// The round ended on this client: "win" or "lose", and on the host why (empty elsewhere).
struct RoundEnded {
    std::string result;
    std::string reason;
};
// The round's cooldowns start: the kill cooldown's seconds.
struct CooldownsStarted {
    int killSeconds;
};
// An avatar's role became known on this client; local is true for this client's own avatar.
struct AvatarRoleSet {
    engine::GameObject* avatar;
    int role;
    bool local;
};
// The round's end clears both sabotages on every client.
struct SabotagesEnded {};

}  // namespace jelly::round
