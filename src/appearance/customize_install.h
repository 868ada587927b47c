#pragma once

#include "core/subsystem_install.h"

namespace jelly::appearance {

// The customisation window's row of the match: its template, for the waiting room.
class CustomizeInstall : public core::SubsystemInstall {
  public:
    void onClient(engine::Client& client) override;
};

}  // namespace jelly::appearance
