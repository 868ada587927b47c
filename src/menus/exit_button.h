#pragma once

#include <string>

#include "platform/engine/component.h"

namespace jelly::menus {

// The exit control: three presses, each counted for a second, take the player out of the match to "Rooms",
// neither marked as chosen nor counted in the inventory.
class ExitButton : public engine::Component {
  public:
    void update() override;

    // The on-screen button read by name.
    std::string buttonName = "ExitButton";
    int pressCount = 0;
    bool isPressing = false;

  private:
    engine::Routine forget();
    engine::Routine leave();
    bool leaving_ = false;
};

}  // namespace jelly::menus
