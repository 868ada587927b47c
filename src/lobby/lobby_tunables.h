#pragma once

namespace jelly::lobby {

// Timing and limits of the room list, the room info window and the player list: name, value and meaning.
struct LobbyTunables {
    // While the round has not started, the host's public/private switch rewrites "C3" this often.
    static constexpr double publicRewriteSeconds = 1.0;
    // An open room info window looks this often whether the start sequence has begun, and closes then.
    static constexpr double startCheckSeconds = 0.25;
    // The room list shows at most this many rooms.
    static constexpr int maxListedRooms = 12;
    // "RandomNumber" is drawn from 0 to this value, both included.
    static constexpr int randomNumberMax = 98;
};

}  // namespace jelly::lobby
