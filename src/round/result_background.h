#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::round {

// The result screen's background: its clip's event reveals the screen's contents.
class ResultBackground : public engine::Component {
  public:
    void awake() override;
    // Clip event: shows `screenToShow`.
    void onEventShow();

    engine::ObjectId screenToShow = 0;
};

}  // namespace jelly::round
