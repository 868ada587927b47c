#pragma once

#include <string>

#include "platform/engine/component.h"

namespace jelly::devices {

// The hack control of deserters and the detective: pressed (or C released) in play with no other screen
// open, it opens the role's hack tablet.
class HackButton : public engine::Component {
  public:
    void update() override;

    // Templates of the two tablets.
    std::string deserterTabletTemplate;
    std::string detectiveTabletTemplate;

  private:
    bool guardsHold() const;
};

}  // namespace jelly::devices
