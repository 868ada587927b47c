#pragma once

#include "bots/bot_context.h"
#include "bots/bot_view.h"

namespace jelly::bots {

// A deserter that sees innocents now and then opens the full map and shuts a door on them with one of its
// door-trap buttons, then closes the map.
class DoorCloser {
  public:
    void step(const BotView& view, BotContext& context);

  private:
    // Unset until the bot's first look of the round.
    double nextThinkAt_ = -1;
    bool mapOpen_ = false;
};

}  // namespace jelly::bots
