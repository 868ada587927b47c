#pragma once

#include "bots/bot_context.h"
#include "bots/bot_view.h"

namespace jelly::bots {

// Leaving a match as a person does: Escape opens the pause menu, its leave control the confirmation, "yes"
// confirms.
class LeaveBehaviour {
  public:
    void step(const BotView& view, BotContext& context);

  private:
    double nextAt_ = 0;
};

}  // namespace jelly::bots
