#pragma once

#include "platform/engine/component.h"

namespace jelly::devices {

// The camera screen's close button: this player stops watching, tells everybody, and the screen goes.
class CloseCamerasButton : public engine::Component {
  public:
    void stopWatching();
};

}  // namespace jelly::devices
