#pragma once

#include <vector>

#include "bots/bot_controls.h"
#include "bots/room_code_board.h"
#include "bots/walker.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"

namespace jelly::bots {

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
};

}  // namespace jelly::bots
