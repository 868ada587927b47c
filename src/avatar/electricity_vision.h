#pragma once

#include "platform/engine/component.h"

namespace jelly::avatar {

// The vision's answer to the electricity sabotage: while the lights are out a non-deserter's base distance
// fades down to the blackout floor, and after the repair it fades back to normal. Sits on the object of the
// match's `MatchValues`.
class ElectricityVision : public engine::Component {
  public:
    void update() override;
    void onDisable() override;

    // Starts the dimming routine.
    void startDimming();
    // Starts the restoring routine.
    void startRestoring();

  private:
    engine::Routine dim();
    engine::Routine restore();
    bool localIsDeserter();
};

}  // namespace jelly::avatar
