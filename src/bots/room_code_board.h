#pragma once

#include <string>

namespace jelly::bots {

// Where the host's player tells the others the code its screen shows, as friends would say it out loud.
struct RoomCodeBoard {
    std::string code;
};

}  // namespace jelly::bots
