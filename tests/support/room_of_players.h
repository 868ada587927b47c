#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "harness/local_network.h"
#include "platform/realtime/room_options.h"

namespace jelly::test {

// How a test fills a room: n player programs "p0", "p1", ... (nicknames "P0", ...) with folders under `root`,
// each set up by `setUpClient` (its scenes and templates) before it opens the lobby scene "Rooms" (build
// index 1), connects and follows the host's scene loads. Player 0 makes the room and is its host.
struct RoomPlan {
    RoomPlan(int count, std::filesystem::path folder, std::string name = "ROOM01")
        : players(count), root(std::move(folder)), roomName(std::move(name)) {}

    int players;
    std::filesystem::path root;
    std::string roomName;
    std::uint64_t firstSeed = 100;
    realtime::RoomOptions options = defaultOptions();
    // Registers the client's scenes; an empty "Rooms" is registered before it, which it may replace.
    std::function<void(session::GameSession&)> setUpClient;
    // The host loads "Game" as soon as it is in the room, so the others arrive straight into the match (the
    // default); otherwise everybody joins first and the host loads "Game" afterwards.
    bool gameBeforeJoins = true;
    // How long everybody may take to reach "Game" once it loads, in game seconds.
    double gameSeconds = 3;
    // Runs once everybody is in the room, before "Game" loads (only when the others join first).
    std::function<void()> beforeGame;

    // Ten players at most and nothing else.
    static realtime::RoomOptions defaultOptions();
};

// Connects the players of the plan, puts them in one room and brings everybody into the scene "Game";
// says which step did not come in time.
::testing::AssertionResult fillRoom(harness::LocalNetwork& net, const RoomPlan& plan);

}  // namespace jelly::test
