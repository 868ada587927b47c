#pragma once

#include <memory>

#include "bots/screen_solver.h"

namespace jelly::bots {

// The solver column of the mini-game table: the hands a bot plays each mini-game with, by its id.
class MiniGameSolvers {
  public:
    // A fresh solver for that mini-game; nullptr when the id has none.
    static std::unique_ptr<ScreenSolver> make(int miniGameId);
};

}  // namespace jelly::bots
