#pragma once

#include "core/subsystem_install.h"

namespace jelly::tasks {

// The tasks' row of the match: every mini-game's screen template, read from the mini-game rows, and the
// scene's bar.
class TasksInstall : public core::SubsystemInstall {
  public:
    void onClient(engine::Client& client) override;
    void onScene(const core::MatchSceneParts& parts) override;
};

}  // namespace jelly::tasks
