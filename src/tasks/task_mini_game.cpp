#include "tasks/task_mini_game.h"

#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "tasks/task_names.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

bool TaskMiniGame::isNotComplete(const engine::Scene& scene) {
    return !scene.anyWithTag(std::string(TaskNames::tabletTag));
}

void TaskMiniGame::completeTask() {
    if (!isNotComplete(scene())) return;
    disableControls();
    if (auto* sound = gameObject().getComponent<engine::SoundSource>()) sound->playOneShot(completed);
    if (auto* c = close ? scene().findById(close) : nullptr) scene().destroy(*c);
    const auto at = gameObject().position();
    if (!scene().instantiate(tablet, {at.x, at.y, TaskTunables::tabletZ}))
        client().log().warning("No tablet template \"" + tablet + "\"");
}

void TaskMiniGame::closeMiniGame() {
    scene().destroy(gameObject());
}

}  // namespace jelly::tasks
