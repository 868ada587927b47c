#pragma once

#include <string>

#include "bots/bot_context.h"
#include "bots/bot_view.h"

namespace jelly::bots {

// The host setting the room's rules as a person does: it opens the room info window, reads each setting
// it shows, presses plus, minus or the toggle until the rule reads as wanted, and closes the window.
class RoomRulesSetter {
  public:
    // One action towards the rules; true once they all read as wanted and the window is closed again.
    bool step(const BotView& view, BotContext& context);

  private:
    bool done_ = false;
    double nextAt_ = 0;
    // The setting pressed last and what it showed then: the next press waits until the room's echo has
    // redrawn it (or a while has passed), so a slow network does not make the bot overshoot.
    std::string pendingKey_;
    std::string pendingShown_;
    double pendingSince_ = 0;
};

}  // namespace jelly::bots
