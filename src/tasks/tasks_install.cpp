#include "tasks/tasks_install.h"

#include "platform/engine/client.h"
#include "tasks/install.h"
#include "tasks/task_templates.h"

namespace jelly::tasks {

void TasksInstall::onClient(engine::Client& client) {
    registerTaskTemplates(client.templates());
}

void TasksInstall::onScene(const core::MatchSceneParts& parts) {
    installProgressBar(parts.progressBar);
}

}  // namespace jelly::tasks
