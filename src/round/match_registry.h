#pragma once

#include <string>

#include "platform/engine/game_object.h"

namespace jelly::round {

class MatchManager;
class StartSequence;
class RoleAssigner;
class PlayersInRoom;

// The match scene's single components, as the client reaches them from anywhere; each clears its entry
// when it goes, so a reference from an unloaded scene reads as missing.
struct MatchRegistry {
    MatchManager* matchManager = nullptr;
    StartSequence* startSequence = nullptr;
    RoleAssigner* roleAssigner = nullptr;
    PlayersInRoom* playersInRoom = nullptr;
    // The host's phone panel.
    engine::ObjectId phonePanel = 0;
    // The last message the client left a room with (kept for the lobby's error window and for tests).
    std::string lastExitMessage;
};

}  // namespace jelly::round
