#pragma once

#include <optional>
#include <string>

#include "platform/engine/game_object.h"

namespace jelly::bots {

// Works the word panel: the hint that fits the half-hidden word, typed on the keys that carry its letters; a
// wrong entry is sent to clear it, reading only what the screen shows.
class PasswordSolver {
  public:
    // The control to press now, "" to wait; nothing when the screen is another.
    static std::optional<std::string> next(const engine::GameObject& root);
};

}  // namespace jelly::bots
