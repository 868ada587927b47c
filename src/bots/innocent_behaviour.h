#pragma once

#include <optional>

#include "bots/bot_context.h"
#include "bots/bot_view.h"
#include "bots/mini_game_solver.h"

namespace jelly::bots {

// An innocent or the detective in play: walks to its nearest highlighted station, uses it and solves its
// mini-game; with no station left it wanders between the map's landmarks. A sabotage's pointer comes first:
// a living player follows it to the repair spot and plays the repair.
// mini-game (a station left to finish on its own waits until it should be done); with no station left it
// wanders between the map's landmarks.
class InnocentBehaviour {
  public:
    void step(const BotView& view, BotContext& context, engine::Scene& scene);

  private:
    void chooseGoal(const BotView& view, BotContext& context);
    // Walks to the spot the repair pointer leads to and opens its repair; true while it does.
    bool repair(const BotView& view, BotContext& context);
    // A station the bot does not mean to stay away from just now.
    bool usable(const BotView& view, engine::Vec2 station) const;

    MiniGameSolver solver_;
    std::optional<engine::Vec2> goal_;
    bool goalIsStation_ = false;
    // The goal is the camera station, which is used like a station but is none of the player's own.
    bool goalIsCameras_ = false;
    double usedAt_ = -1;
    // The repair: its spot, the taps on it that opened nothing, and a step away to come into it anew.
    std::optional<engine::Vec2> repairGoal_;
    int repairTaps_ = 0;
    std::optional<engine::Vec2> stepAway_;
};

}  // namespace jelly::bots
