#pragma once

#include "platform/engine/component.h"

namespace jelly::kills {

// The kill cooldown label: counts the client's cooldown down once a second while the label is shown, and
// makes the kill button usable again once the count is spent.
class KillCooldownLabel : public engine::Component {
  public:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // A countdown loop is active; clearing it ends the loop at its next tick.
    bool running = false;

  private:
    engine::Routine countDown();
    void setKillButtonUsable(bool usable);
};

}  // namespace jelly::kills
