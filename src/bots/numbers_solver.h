#pragma once

#include <optional>
#include <string>

#include "platform/engine/game_object.h"

namespace jelly::bots {

// Works the numbers panel, set one press at a time to the numbers shown above its buttons, reading only what
// the screen shows.
class NumbersSolver {
  public:
    // The control to press now, "" to wait; nothing when the screen is another.
    static std::optional<std::string> next(const engine::GameObject& root);
};

}  // namespace jelly::bots
