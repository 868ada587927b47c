#pragma once

#include "core/subsystem_install.h"

namespace jelly::content {

// The last row of the match: once the avatar has its movement and the kill its weapon, the two are linked,
// which neither subsystem may do for it.
class AimLinkInstall : public core::SubsystemInstall {
  public:
    void onAvatar(engine::GameObject& player) override;
};

}  // namespace jelly::content
