#pragma once

#include <optional>

#include "bots/bot_context.h"
#include "bots/bot_view.h"

namespace jelly::bots {

// A deserter's getaway through the teleport pads: it walks to the nearest pad, vanishes with the action
// button, skips a pad or two with the chooser's arrow, and appears again with the button.
class DeserterPads {
  public:
    // Makes the nearest pad the goal.
    void getAway(const BotView& view, BotContext& context);
    // Drives the bot while a getaway runs; false when there is none.
    bool step(const BotView& view, BotContext& context);

  private:
    std::optional<engine::Vec2> pad_;
    double giveUpAt_ = 0;
    double nextPressAt_ = 0;
    int hops_ = 0;
    bool travelling_ = false;
};

}  // namespace jelly::bots
