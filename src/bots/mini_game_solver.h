#pragma once

#include <string>

#include "bots/bot_context.h"
#include "bots/bot_view.h"
#include "bots/clean_solver.h"
#include "bots/crowbar_solver.h"
#include "bots/fuse_solver.h"
#include "bots/initialiser_solver.h"
#include "bots/microbe_solver.h"
#include "bots/stabiliser_solver.h"

namespace jelly::engine {
class Scene;
}

namespace jelly::bots {

// Works an open mini-game through its named controls: its confirm control once usable, the cables by turning
// each piece until it points where the label under it asks, the screens with a solver of their own by it,
// else each usable control of the screen in turn; the completion tablet is confirmed; a screen that does not
// finish is closed.
class MiniGameSolver {
  public:
    // True while a mini-game or its tablet is open and being worked.
    bool step(const BotView& view, BotContext& context, engine::Scene& scene);
    // True while the bot means to stay away from the station at that place (a device left to finish).
    bool awayFrom(engine::Vec2 station, double now) const { return initialiser_.awayFrom(station, now); }

  private:
    engine::ObjectId task_ = 0;
    double openedAt_ = 0;
    double nextPressAt_ = 0;
    size_t turn_ = 0;
    FuseSolver fuse_;
    CleanSolver clean_;
    // The mini-games with hands of their own.
    CrowbarSolver crowbar_;
    MicrobeSolver microbes_;
    StabiliserSolver stabiliser_;
    InitialiserSolver initialiser_;
};

}  // namespace jelly::bots
