#pragma once

#include "bots/bot_context.h"
#include "bots/bot_view.h"

namespace jelly::bots {

// The waiting room: now and then a bot opens the customisation window, picks a colour nobody holds and
// closes it again, once per waiting room.
class CustomizeBehaviour {
  public:
    void step(const BotView& view, BotContext& context);

  private:
    enum class Phase { Deciding, Waiting, Opened, Picked, Done };
    Phase phase_ = Phase::Deciding;
    double nextAt_ = 0;
};

}  // namespace jelly::bots
