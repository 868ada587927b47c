#pragma once

#include <map>
#include <string>
#include <vector>

#include "bots/bot_controls.h"
#include "bots/room_code_board.h"
#include "bots/walker.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"

namespace jelly::bots {

// Room rules by key, as `jelly sim --set` gives them.
using RoomRules = std::map<std::string, float>;

// What every behaviour of one bot works with: its hands, its legs, its own generator and what it knows.
struct BotContext {
    BotControls& controls;
    Walker& walker;
    engine::Random& random;
    RoomCodeBoard& board;
    // Every station of the map, where a bot with nothing to do wanders.
    const std::vector<engine::Vec2>& landmarks;
    // The host starts a round once this many players are in the room.
    int expectedPlayers = 0;
    // This bot creates the room.
    bool creator = false;
    // What the creator sets in the room info window.
    RoomRules roomSettings = {};
    // Pick the room from the list rather than typing the code.
    bool findInList = false;
};

}  // namespace jelly::bots
