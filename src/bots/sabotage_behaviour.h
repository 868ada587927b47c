#pragma once

#include "bots/bot_context.h"
#include "bots/bot_view.h"

namespace jelly::bots {

// A deserter's sabotage: now and then, with nobody in sight and no sabotage on, it opens the hack tablet and
// cuts the electricity, or with two points sometimes breaks the teleport system; with nothing to spend it
// closes the tablet and tries again much later.
class SabotageBehaviour {
  public:
    // True while the tablet is open and this works it (the deserter does nothing else meanwhile).
    bool step(const BotView& view, BotContext& context, bool someoneInSight);

  private:
    double nextAt_ = -1;
    double openedAt_ = -1;
    bool pressed_ = false;
};

}  // namespace jelly::bots
