#pragma once

#include <cstdint>
#include <string>

namespace jelly::core {

// The match events that more than one subsystem produces, or that a layer below their producer hears,
// fetched by type from MatchEventHub; every other event is declared by the subsystem that produces it.

// The client counts a player dead: the death's delay after the kill, on every client, the victim's included.
struct DeathCounted {
    std::int32_t actor;
};
// A player's step total reached this client (its own draw or another's announcement), for the avatar to
// take off the bar when that player leaves.
struct StepTotalAnnounced {
    std::int32_t actor;
    int total;
};
// A notice for the players, with the face of a player (-1 for none).
struct NoticeRaised {
    std::string text;
    int playerNumber;
};
// The client left the match for the lobby with this message, or, when the connection was lost, with the
// service's name of the cause for the lobby to word in the selected language.
struct LeftToLobby {
    std::string message;
    std::string disconnectCause = {};
};
// The local purse of hack points changed: the points it holds now.
struct HackPointsChanged {
    int points;
};
// The detective's scanner: a verdict on a player shown on this client (the scanning detective's
// tablet, or the notice of the others), impostor or innocent.
struct ScanShown {
    std::int32_t target;
    bool impostor;
};
// The meeting's voting screen opened on this client (the chat opens and the notices stack over it) or went.
struct VotingScreenChanged {
    bool open;
};

}  // namespace jelly::core
