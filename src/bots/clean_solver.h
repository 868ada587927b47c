#pragma once

#include "bots/bot_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::bots {

// Plays the dirty teleport panel as a finger would: with the button held it rubs from beside the lens onto
// one dirt spot after another until none is left.
class CleanSolver {
  public:
    // True when the open screen is the teleport panel (and this step worked it).
    bool step(const engine::GameObject& root, BotContext& context);
    // Lets go of the pointer when the screen went.
    void reset(BotContext& context);

  private:
    int step_ = 0;
    bool held_ = false;
};

}  // namespace jelly::bots
