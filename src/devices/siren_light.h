#pragma once

#include "platform/engine/component.h"

namespace jelly::devices {

// The siren's light: while its clip runs, the red edge of the screen swells and fades with each cycle.
class SirenLight : public engine::Component {
  public:
    void update() override;

    // The edge's strongest alpha.
    float peak = 0.3f;
};

}  // namespace jelly::devices
