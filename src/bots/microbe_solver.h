#pragma once

#include "bots/bot_context.h"
#include "bots/bot_view.h"
#include "platform/engine/game_object.h"

namespace jelly::bots {

// Works the microbe screen: taps the microbes it can see, one after another, at a person's pace.
class MicrobeSolver {
  public:
    // Seconds between two taps, drawn from this range.
    static constexpr float tapMin = 0.25f, tapMax = 0.55f;

    // True while the open screen is the microbes'.
    bool step(const BotView& view, BotContext& context, engine::GameObject& root);

  private:
    engine::ObjectId task_ = 0;
    double nextAt_ = 0;
};

}  // namespace jelly::bots
