#pragma once

#include "bots/bot_context.h"
#include "bots/bot_view.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::bots {

// Works the crowbar screen with the pointer, as a person's finger would: presses on the stuck part, rocks it
// to and fro while it still smokes, then drags it down off the panel and lets go.
class CrowbarSolver {
  public:
    // Seconds between two pointer moves while prying, and how far one move goes (canvas pixels).
    static constexpr double moveSeconds = 1.0 / 30.0;
    static constexpr float wiggleMin = 15.0f, wiggleMax = 35.0f;
    // Pixels the freed part is pulled down per move, and how long the bot waits for it to fall out before
    // it takes hold of it again.
    static constexpr float pullStep = 22.0f;
    static constexpr double fallWait = 2.0;

    // True while the open screen is the crowbar's.
    bool step(const BotView& view, BotContext& context, engine::GameObject& root);

  private:
    enum class Phase { Reach, Pry, Pull, Fall };
    engine::ObjectId task_ = 0;
    Phase phase_ = Phase::Reach;
    double nextAt_ = 0;
    engine::Vec2 at_{};
    float direction_ = 1;
};

}  // namespace jelly::bots
