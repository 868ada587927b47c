#pragma once

#include <string>

#include "bots/bot_context.h"
#include "bots/bot_view.h"
#include "platform/engine/game_object.h"

namespace jelly::bots {

// Works the stabiliser screen: holds each unused button and lets go when the bar it watches looks to have
// reached the mark. Its judgement is a person's: it sometimes lets go too early or too late, and then
// starts again on the new marks.
class StabiliserSolver {
  public:
    // Where the bot lets go, relative to the mark: drawn from this range (bar fractions); the bar runs on a
    // little past that before the bot's look catches it.
    static constexpr float aimMin = -0.15f, aimMax = 0.09f;
    // Seconds between letting go of one button and taking the next.
    static constexpr float pauseMin = 0.3f, pauseMax = 0.7f;

    // True while the open screen is the stabiliser's.
    bool step(const BotView& view, BotContext& context, engine::GameObject& root);

  private:
    engine::ObjectId task_ = 0;
    double nextAt_ = 0;
    std::string held_;
    std::string fill_;
    float letGoAt_ = 0;
};

}  // namespace jelly::bots
