#pragma once

#include <string>

namespace jelly::lobby {

// The lobby's match events, fetched by type from core's MatchEventHub.

// A room setting changed in this client's copy (the editor's change reached it).
struct RoomSettingChanged {
    std::string key;
    float value;
};
// The room list this client shows now holds `rooms` entries.
struct RoomListShown {
    int rooms;
};

}  // namespace jelly::lobby
