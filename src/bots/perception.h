#pragma once

#include "bots/bot_view.h"

namespace jelly::session {
class GameSession;
}

namespace jelly::bots {

// Reads what one player's screen shows from that player's own client, and nothing else.
class Perception {
public:
    // The view of this frame. An avatar counts as seen when it lies within the client's vision distance
    // and no wall (layer "map") of the client's own physics world stands between.
    static BotView look(session::GameSession& session);
};

}  // namespace jelly::bots
