#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jelly::sim {

// What `jelly sim` is asked to play.
struct SimOptions {
    // Bot players, 3 to 10.
    int players = 6;
    // Rounds to play in the one room.
    int rounds = 1;
    std::uint64_t seed = 1;
    // Room settings as "KEY=VALUE", which the host sets with the room info window's controls before the
    // first round.
    std::vector<std::string> settings;
    // How the other bots find the room: "code" (typed into the join window) or "list" (picked from the room
    // list, by the creator's nickname; typed when the list does not show it).
    std::string find = "code";
    // The map file; empty for the shipped map.
    std::string mapFile;
    // Where the match log goes; empty for none.
    std::string logFile;
    // "HOST:PORT" of a running server; empty to run the service in the process.
    std::string connect;
    // Game minutes a round may last before the run fails.
    double maxMinutes = 20;
    // "ACTOR@SECONDS": bot ACTOR (1 is the room's creator) leaves at that game second, through the pause
    // menu's confirmation in a match (elsewhere by disconnecting), and stays out; the others then wait for
    // one player fewer.
    std::vector<std::string> leave;
    // "ACTOR@SECONDS": bot ACTOR's connection is cut with no goodbye at that game second.
    std::vector<std::string> drop;
    // A room code on --connect's server: this process's bots join that room and none creates one.
    std::string join;
    // Players the room holds in all, over every process that shares it; 0 for --players.
    int expect = 0;
    // "DELAY_MS,JITTER_MS,LOSS" for the service in this process: each message takes DELAY_MS plus or minus
    // JITTER_MS, and LOSS (0 to 0.9, or a percentage as "10%") of the tries are lost on every channel.
    std::string chaos;
    // Bots may open the customisation window in the waiting room and pick a free colour.
    bool customize = false;
    // A lost connection ends the run at once unless the bots are to wait for the server and play on.
    bool reconnect = false;
};

}  // namespace jelly::sim
