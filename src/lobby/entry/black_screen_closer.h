#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::lobby {

// Removes the black join screen.
class BlackScreenCloser : public engine::Component {
  public:
    // The black screen to remove (by id: it may already be gone).
    engine::ObjectId blackScreen = 0;

    // Removes blackScreen.
    void close();
};

}  // namespace jelly::lobby
