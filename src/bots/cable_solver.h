#pragma once

#include <optional>
#include <string>

#include "platform/engine/game_object.h"

namespace jelly::bots {

// The cables: each piece shows where it points by its turn and the label under it where its socket wants it;
// the first piece that differs is turned once.
class CableSolver {
  public:
    // The piece to turn now, "" when all match; nothing when the screen has no cables.
    static std::optional<std::string> next(const engine::GameObject& root);
};

}  // namespace jelly::bots
