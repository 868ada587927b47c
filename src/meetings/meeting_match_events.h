#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace jelly::meetings {

// The meetings' match events, fetched by type from core's MatchEventHub.

// A meeting's alert started on this client: who called it, whose body was reported (-1 for an emergency call)
// and the named suspect (-1 for none).
struct MeetingCalled {
    std::int32_t caller;
    std::int32_t dead;
    std::int32_t suspect;
};
// The meeting is over on this client and play goes on (the game's state is back to playing).
struct MeetingEnded {};
// A vote as this client received it: the voter and the voted player (actor numbers, -1 for a skip).
struct VoteCast {
    std::int32_t voter;
    std::int32_t voted;
};
// The host closed the vote: every vote of the map the reveal shows, voter -> voted (actor numbers, -1 skip).
struct VoteClosed {
    std::vector<std::pair<std::int32_t, std::int32_t>> votes;
};
// A player was ejected on this client; penalty is true for the voter who paid for an innocent's ejection.
struct PlayerEjected {
    std::int32_t actor;
    bool impostor;
    bool penalty;
};
// The host declared the vote void.
struct VoteVoid {};

}  // namespace jelly::meetings
