#pragma once

#include "platform/engine/component.h"

namespace jelly::lobby {

// A text that shows the application's version.
class VersionLabel : public engine::Component {
  public:
    void start() override;
};

}  // namespace jelly::lobby
