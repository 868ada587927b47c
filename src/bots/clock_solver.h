#pragma once

#include <optional>
#include <string>

#include "platform/engine/game_object.h"

namespace jelly::bots {

// Works the clock panel: the marked clock stepped to the time shown above it, then confirmed, reading only
// what the screen shows.
class ClockSolver {
  public:
    // The control to press now, "" to wait; nothing when the screen is another.
    static std::optional<std::string> next(const engine::GameObject& root);
};

}  // namespace jelly::bots
