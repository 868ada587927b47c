#pragma once

#include "bots/bot_context.h"
#include "bots/bot_view.h"

namespace jelly::bots {

// The lobby as a person goes through it: the creator presses "Create room"; the others open the join window,
// type the code they were told and press "Join", again after a while when the room is not open yet. Told to,
// they look for the creator's nickname in the room list first and press that entry.
class LobbyBehaviour {
  public:
    void step(const BotView& view, BotContext& context);

  private:
    // Picks the creator's room from the room list; false when it is not listed (yet).
    bool pickFromList(const BotView& view, BotContext& context);

    double retryAt_ = 0;
    bool joinWindowOpen_ = false;
    // Times the list was asked again without showing the room; past a few, the code is typed instead.
    int listRefreshes_ = 0;
};

}  // namespace jelly::bots
