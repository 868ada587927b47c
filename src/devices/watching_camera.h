#pragma once

#include "platform/engine/component.h"

namespace jelly::devices {

// A security camera drawn on the map: records while anybody watches the camera screen, as far as this client
// knows, so players know they may be seen.
class WatchingCamera : public engine::Component {
  public:
    void start() override;

  private:
    engine::Routine recordWhileWatched();
};

}  // namespace jelly::devices
