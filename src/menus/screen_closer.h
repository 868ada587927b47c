#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::menus {

// A screen's closing clip ends here: the screen's root is removed.
class ScreenCloser : public engine::Component {
  public:
    void awake() override;
    // Destroys screenRoot (this object when unset).
    void onCloseClipEnded();

    engine::ObjectId screenRoot = 0;
};

}  // namespace jelly::menus
