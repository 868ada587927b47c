#pragma once

#include <vector>

#include "bots/bot_view.h"

namespace jelly::engine {
class Scene;
}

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
    // Where the own highlighted stations stand, as the map shows them.
    static std::vector<engine::Vec2> stationsOf(const engine::Scene& scene);
    static int highlightedStations(const engine::Scene& scene);
};

}  // namespace jelly::bots
