#pragma once

#include <cstdint>
#include <string>

namespace jelly::chat {

// The chat's match events, fetched by type from core's MatchEventHub.

// A notice became visible on this client's screen: its text and the player whose face it shows (-1 none).
struct NoticeShown {
    std::string text;
    int actor;
};
// A chat line was drawn on this client: who wrote it and whether the writer was alive.
struct ChatLineDrawn {
    std::int32_t from;
    bool alive;
};

}  // namespace jelly::chat
