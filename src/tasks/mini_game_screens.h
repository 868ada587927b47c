#pragma once

#include "platform/engine/templates.h"

namespace jelly::tasks {

// The screen column of the mini-game table: which builder makes each mini-game's screen, by its id.
class MiniGameScreens {
  public:
    // The builder of that mini-game's screen; an empty builder when the id has none.
    static engine::TemplateRegistry::Builder builderFor(int miniGameId);
};

}  // namespace jelly::tasks
