#include "content/round_install.h"

#include "content/map_object_info.h"
#include "content/result_screens.h"
#include "core/game_data.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "round/round_end.h"
#include "tasks/install.h"
#include "tasks/task_tunables.h"

namespace jelly::content {

void RoundInstall::onClient(engine::Client& client) {
    ResultScreens::registerAll(client.templates());
}

void RoundInstall::onScene(const core::MatchSceneParts& parts) {
    auto& scene = parts.scene;
    // Every station group's usable part becomes a station of its task; the map gave it its numbers.
    // Stations wait inactive until their task is drawn, so the walk includes inactive objects.
    for (auto* o : scene.objects())
        if (auto* info = o->getComponent<MapObjectInfo>(); info && info->taskId > 0 && o->name() == "Active")
            tasks::installTaskStation(*o, info->taskId, info->sub);
    parts.roundEnd.addComponent<engine::SoundSource>();
    auto& ending = parts.roundEnd.addComponent<round::RoundEnd>();
    engine::Client* client = &scene.client();
    ending.tasksDone = [client] {
        const auto* data = core::GameData::statics(*client).gameData;
        return data && data->totalTasks > 0 &&
               static_cast<float>(data->totalTasksCompleted) / static_cast<float>(data->totalTasks) >=
                   tasks::TaskTunables::winFill;
    };
}

}  // namespace jelly::content
