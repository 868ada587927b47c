#pragma once

#include <string>

namespace jelly::bots {

// Where the host's player tells the others the code its screen shows, as friends would say it out loud.
struct RoomCodeBoard {
    std::string code;
    // When a bot last said it was in that room (its client's game seconds).
    double seenAt = 0;
    // The creator's nickname, which the room list shows for the room.
    std::string hostNickname;
};

}  // namespace jelly::bots
