#pragma once

#include <optional>

#include "bots/bot_context.h"
#include "bots/bot_view.h"

namespace jelly::bots {

// An innocent with nothing to do sometimes goes to the camera station and watches (the mini-game solver
// closes the screen after a while, as a player who has seen enough).
class CameraWatcher {
  public:
    // The camera station when the bot decides to go and watch; nothing otherwise.
    static std::optional<engine::Vec2> pick(const BotView& view, BotContext& context);
};

}  // namespace jelly::bots
