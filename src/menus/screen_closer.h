#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::menus {

// A screen's closing clip ends here: the screen's root is removed.
class close_event : public engine::Component {
  public:
    void awake() override;
    // Destroys allItem (this object when unset).
    void Event_OnClose();

    engine::ObjectId allItem = 0;
};

}  // namespace jelly::menus
