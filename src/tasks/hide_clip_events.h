#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::tasks {

// Receives the end event of a hide clip and removes the object it was told to.
class HideClipEvents : public engine::Component {
  public:
    void awake() override;
    // Called by the hide clip's end event.
    void onHideComplete();

    engine::ObjectId hideTarget = 0;
};

}  // namespace jelly::tasks
