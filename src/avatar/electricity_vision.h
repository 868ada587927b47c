#pragma once

#include "platform/engine/component.h"

namespace jelly::avatar {

// The vision's answer to the electricity sabotage: while the lights are out a non-deserter's base distance
// fades down to the blackout floor, and after the repair it fades back to normal. Sits on the object of the
// match's `CONSTANTS`.
class ElectricityVision : public engine::Component {
  public:
    void update() override;
    void onDisable() override;

    // Starts the dimming routine.
    void AddElec();
    // Starts the restoring routine.
    void DisElec();

  private:
    engine::Routine dim();
    engine::Routine restore();
    bool localIsDeserter();
};

}  // namespace jelly::avatar
