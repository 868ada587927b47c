#pragma once

#include "platform/engine/component.h"

namespace jelly::tasks {

// The marker a mini-game shows after a wrong answer; it removes itself after a moment.
class WrongAnswerMarker : public engine::Component {
  public:
    void start() override;
};

}  // namespace jelly::tasks
