#pragma once

#include <optional>
#include <string>

#include "bots/bot_view.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::bots {

// The initialiser, as a person works it: switch it on, read how long it still needs, go and do something
// else meanwhile and come back when it should be done; a short wait is sat out at the screen.
class InitialiserSolver {
  public:
    // The control to press now, "" to wait; nothing when the screen is not the initialiser.
    std::optional<std::string> next(const engine::GameObject& root, const BotView& view);
    // True while the bot means to stay away from the station at that place.
    bool awayFrom(engine::Vec2 station, double now) const;

  private:
    std::optional<engine::Vec2> station_;
    double backAt_ = 0;
};

}  // namespace jelly::bots
