#pragma once

#include <cstdint>

namespace jelly::protocol {

// Who may send an event code or make a remote call; the router checks it once, before any handler runs.
// Every rule but Anyone and RefereeOnly asks for a player (MemberKind::Player). Today every member is one;
// a spectator, with no avatar or role, is to pass none of those rules.
enum class Authority : std::uint8_t {
    // Any member of the room.
    Anyone,
    // Only the room's host, its owner for what people do (start, settings), or its referee (the service
    // stamps
    // the sender, so this cannot be forged).
    HostOnly,
    // Only the room's referee, the member who judges the rules (the host in a room that has no referee).
    RefereeOnly,
    // The sender must own the avatar whose id is payload value `avatarAt`.
    SenderOwnsAvatar,
    // The sender must own that avatar and play the role `role`.
    SenderOwnsAvatarWithRole,
    // The sender must be the player whose actor number is argument `playerAt`.
    SenderIsPlayer,
    // The sender's player plays the role `role` (no avatar named in the payload).
    SenderHasRole,
    // The sender is a player of this client's room.
    SenderInRoom,
};

}  // namespace jelly::protocol
