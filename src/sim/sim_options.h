#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jelly::bots {

// What `jelly sim` is asked to play.
struct SimOptions {
    // Bot players, 3 to 10.
    int players = 6;
    // Rounds to play in the one room.
    int rounds = 1;
    std::uint64_t seed = 1;
    // Room settings as "KEY=VALUE", written into the host's local settings before it creates the room.
    std::vector<std::string> settings;
    // The map file; empty for the shipped map.
    std::string mapFile;
    // Where the match log goes; empty for none.
    std::string logFile;
    // "HOST:PORT" of a running server; empty to run the service in the process.
    std::string connect;
    // Game minutes a round may last before the run fails.
    double maxMinutes = 20;
};

}  // namespace jelly::bots
