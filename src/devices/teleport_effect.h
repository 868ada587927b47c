#pragma once

#include "platform/engine/component.h"

namespace jelly::devices {

// On the teleport effect: plays the effect's clip and takes the effect away once it is over.
class TeleportEffect : public engine::Component {
  public:
    void start() override;
};

}  // namespace jelly::devices
