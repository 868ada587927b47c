#pragma once

#include "platform/engine/component.h"

namespace jelly::lobby {

// The logo screen: when its clip ends, the lobby loads.
class LogoShow : public engine::Component {
  public:
    void awake() override;
    // Loads the scene with build index 1; called by the end event of the logo clip.
    void onLogoClipEnded();
};

}  // namespace jelly::lobby
