#pragma once

#include "platform/engine/component.h"
#include "platform/realtime/realtime_listener.h"

namespace jelly::appearance {

// Redraws an avatar whenever its player's appearance properties change. A role written as a player property
// is refused: roles come from the referee alone.
class AppearanceListener : public engine::Component, private realtime::RealtimeListener {
  public:
    void onEnable() override;
    void onDisable() override;

    // Handles one player's changed keys (the network listener calls it).
    void onPlayerPropertiesChanged(const realtime::Player& player,
                                   const realtime::Properties& changed) override;

  private:
    bool listening_ = false;
};

}  // namespace jelly::appearance
