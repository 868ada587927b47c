#pragma once

#include <cstdint>

namespace jelly::protocol {

// What a member of a room is. Today every member is a player and the host stands in for the referee.
enum class MemberKind : std::uint8_t {
    // Has an avatar and plays the round.
    Player,
    // Trusted by the service, has no avatar, and judges the rules; the messages delivered to the referee and
    // the ones only the referee may send are its.
    Referee,
    // Watches the round without an avatar and sends nothing the round listens to.
    Spectator,
};

}  // namespace jelly::protocol
