#pragma once

#include <span>
#include <string_view>

#include "core/subsystem_install.h"

namespace jelly::tasks {

// The tasks' row of the match: the task screens' templates, named by task id, and the scene's bar.
class TasksInstall : public core::SubsystemInstall {
  public:
    explicit TasksInstall(std::span<const std::string_view> templatesByTaskId)
        : templates_(templatesByTaskId) {}
    void onClient(engine::Client& client) override;
    void onScene(const core::MatchSceneParts& parts) override;

  private:
    std::span<const std::string_view> templates_;
};

}  // namespace jelly::tasks
