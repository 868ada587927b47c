#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bots/bot_context.h"
#include "bots/bot_view.h"
#include "bots/screen_solver.h"

namespace jelly::engine {
class Scene;
}

namespace jelly::bots {

// Works an open mini-game through its named controls: the screen's own solver from the mini-game table plays
// it (each knows its screen by its parts), else each usable control of the screen is pressed in turn; the
// completion tablet is confirmed; a screen that does not finish is closed.
class MiniGameSolver {
  public:
    MiniGameSolver();

    // True while a mini-game or its tablet is open and being worked.
    bool step(const BotView& view, BotContext& context, engine::Scene& scene);
    // True while the bot means to stay away from the station at that place (a device left to finish).
    bool awayFrom(engine::Vec2 station, double now) const;

  private:
    // Asks the solvers of that pace, in table order; true when one of them knows the open screen.
    bool solve(ScreenSolver::Pace pace, const BotView& view, BotContext& context, engine::GameObject& root);

    engine::ObjectId task_ = 0;
    double openedAt_ = 0;
    double nextPressAt_ = 0;
    size_t turn_ = 0;
    // One per mini-game of the table, in its order.
    std::vector<std::unique_ptr<ScreenSolver>> solvers_;
};

}  // namespace jelly::bots
