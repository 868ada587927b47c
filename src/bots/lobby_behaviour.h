#pragma once

#include "bots/bot_context.h"
#include "bots/bot_view.h"

namespace jelly::bots {

// The lobby as a person goes through it: the creator presses "Create room"; the others open the join window,
// type the code they were told and press "Join", again after a while when the room is not open yet.
class LobbyBehaviour {
  public:
    void step(const BotView& view, BotContext& context);

  private:
    double retryAt_ = 0;
    bool joinWindowOpen_ = false;
};

}  // namespace jelly::bots
