#pragma once

#include <optional>

#include "bots/bot_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::bots {

// Plays the fuse box as a finger would: presses a burnt fuse, wiggles it while drifting down until it comes
// loose and follows, then lets go so it falls out; fuse after fuse.
class FuseSolver {
  public:
    // True when the open screen is the fuse box (and this step worked it).
    bool step(const engine::GameObject& root, BotContext& context);
    // Lets go of the pointer when the screen went.
    void reset(BotContext& context);

  private:
    enum class Phase { Choose, Press, Wiggle };
    Phase phase_ = Phase::Choose;
    int fuse_ = 0;
    engine::Vec2 start_{};
    int steps_ = 0;
    bool held_ = false;
};

}  // namespace jelly::bots
