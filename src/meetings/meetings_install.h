#pragma once

#include "core/subsystem_install.h"

namespace jelly::meetings {

// The meeting's row of the match: its screens' templates and, on the scene, the report hub, emergency point
// and voting screen.
class MeetingsInstall : public core::SubsystemInstall {
  public:
    void onClient(engine::Client& client) override;
    void onScene(const core::MatchSceneParts& parts) override;
};

}  // namespace jelly::meetings
