#pragma once

#include "platform/engine/component.h"

namespace jelly::avatar {

// Eases the follow camera's orthographic size back to normal after a meeting zoomed it.
class CameraZoomRestore : public engine::Component {
  public:
    // Starts the routine that steps the size towards 7.25 every 0.01 seconds.
    void restoreSize();

  private:
    engine::Routine restore();
};

}  // namespace jelly::avatar
