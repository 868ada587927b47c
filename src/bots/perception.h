#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "bots/bot_view.h"
#include "core/open_screens.h"
#include "core/screen_guards.h"
#include "platform/engine/scene_kept.h"

namespace jelly::engine {
class ObjectIndex;
class Scene;
}  // namespace jelly::engine

namespace jelly::session {
class GameSession;
}

namespace jelly::bots {

// Reads what one player's screen shows from that player's own client, and nothing else.
class Perception {
  public:
    // The view of this frame. An avatar counts as seen when it lies within the client's vision distance
    // and no wall (layer "map") of the client's own physics world stands between.
    BotView look(session::GameSession& session);
    // Where the own highlighted stations stand, as the map shows them.
    static std::vector<engine::Vec2> stationsOf(const engine::Scene& scene);
    static int highlightedStations(const engine::Scene& scene);

  private:
    // Where the repair pointer leads, while it shows a sabotage's warning.
    static std::optional<engine::Vec2> repairSpotShown(engine::Scene& scene, engine::GameObject& screen);
    // The pads, the chooser and the camera station as the screen shows them.
    static void lookAtDevices(engine::Scene& scene, BotView& view);
    // The scene's indexes of the tags and names a look asks about, taken once per loaded scene, since a bot
    // looks many times a second.
    struct Indexes {
        const engine::ObjectIndex* error = nullptr;
        const engine::ObjectIndex* openTask = nullptr;
        const engine::ObjectIndex* self = nullptr;
        const engine::ObjectIndex* enemies = nullptr;
        const engine::ObjectIndex* stations = nullptr;
        const engine::ObjectIndex* deathPuffs = nullptr;
    };
    const Indexes& indexesOf(engine::Scene& scene);
    static std::vector<engine::Vec2> stationsUnder(const engine::GameObject* root);
    // The sabotage warning with its pointer, and the purse an open hack tablet shows.
    static void readHacking(engine::Scene& scene, BotView& v);
    // The room info window's shown settings and the room list's entries, when they are on the screen.
    static void readLobbyScreens(engine::Scene& scene, BotView& v);

    engine::SceneKept<Indexes> indexes_;
    core::OpenScreens blockingScreens_{core::ScreenGuards::Blocking};
};

}  // namespace jelly::bots
