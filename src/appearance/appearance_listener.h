#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/component.h"
#include "platform/realtime/realtime_listener.h"

namespace jelly::appearance {

// Redraws an avatar whenever its player's appearance properties change, and passes role changes on.
class AppearanceListener : public engine::Component, private realtime::RealtimeListener {
  public:
    // Called with the new role and the avatar's network object id (the role reveal recolours the labels).
    using RoleHandler = std::function<void(std::int32_t role, std::int32_t viewId)>;

    void onEnable() override;
    void onDisable() override;

    // What a "MyRole" change does; the match's role code sets it.
    RoleHandler onRoleChanged;

    // Handles one player's changed keys (the network listener calls it).
    void onPlayerPropertiesChanged(const realtime::Player& player,
                                   const realtime::Properties& changed) override;

  private:
    bool listening_ = false;
};

}  // namespace jelly::appearance
