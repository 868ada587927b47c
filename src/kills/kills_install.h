#pragma once

#include "core/subsystem_install.h"

namespace jelly::kills {

// The kill's row of the match: its broadcast events and templates, and the kill parts of every avatar.
class KillsInstall : public core::SubsystemInstall {
  public:
    void onClient(engine::Client& client) override;
    void onAvatar(engine::GameObject& player) override;
};

}  // namespace jelly::kills
