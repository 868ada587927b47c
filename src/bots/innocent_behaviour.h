#pragma once

#include <optional>

#include "bots/bot_context.h"
#include "bots/bot_view.h"
#include "bots/mini_game_solver.h"

namespace jelly::bots {

// An innocent or the detective in play: walks to its nearest highlighted station, uses it and solves its
// mini-game; with no station left it wanders between the map's landmarks.
class InnocentBehaviour {
  public:
    void step(const BotView& view, BotContext& context, engine::Scene& scene);

  private:
    void chooseGoal(const BotView& view, BotContext& context);

    MiniGameSolver solver_;
    std::optional<engine::Vec2> goal_;
    bool goalIsStation_ = false;
    // The goal is the camera station, which is used like a station but is none of the player's own.
    bool goalIsCameras_ = false;
    double usedAt_ = -1;
};

}  // namespace jelly::bots
