#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::tasks {

// Receives the end event of a hide clip and removes the object it was told to.
class TabletaEvents : public engine::Component {
  public:
    void awake() override;
    // Called by the hide clip's end event.
    void Hide_Complete();

    engine::ObjectId hideDestroy = 0;
};

}  // namespace jelly::tasks
