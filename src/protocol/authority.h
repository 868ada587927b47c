#pragma once

#include <cstdint>

namespace jelly::protocol {

// Who may send an event code or make a remote call; the router checks it once, before any handler runs.
enum class Authority : std::uint8_t {
    Anyone,
    // Only the room's host (the service stamps the sender, so this cannot be forged).
    HostOnly,
    // The sender must own the avatar whose id is payload value `avatarAt`.
    SenderOwnsAvatar,
    // The sender must own that avatar and play the role `role`.
    SenderOwnsAvatarWithRole,
    // The sender must be the player whose actor number is argument `playerAt`.
    SenderIsPlayer,
    // The sender must play the role `role` (for devices whose payload names no avatar).
    SenderHasRole,
};

}  // namespace jelly::protocol
