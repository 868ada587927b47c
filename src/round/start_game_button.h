#pragma once

#include "platform/engine/component.h"

namespace jelly::round {

// The waiting room's start control: usable once enough avatars are counted.
class StartGameButton : public engine::Component {
  public:
    void update() override;
};

}  // namespace jelly::round
