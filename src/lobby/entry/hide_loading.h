#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::lobby {

// Removes the loading screen's background when its closing animation ends.
class HideLoading : public engine::Component {
  public:
    // The background to remove (by id: it may already be gone).
    engine::ObjectId loadingBackground = 0;

    void awake() override;
    // Removes loadingBackground; called by the end event of the closing clip.
    void onCloseClipEnded();
};

}  // namespace jelly::lobby
