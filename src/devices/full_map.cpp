#include "devices/full_map.h"

#include <string>

#include "core/game_data.h"
#include "core/game_states.h"
#include "core/known_roles.h"
#include "core/roles.h"
#include "devices/device_names.h"
#include "devices/device_tunables.h"
#include "devices/map_screen_ids.h"
#include "devices/minimap.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"

namespace jelly::devices {

namespace {

constexpr int kTaskGroups = 8;
constexpr int kSteps = 4;

engine::GameObject* shownChild(const engine::GameObject* o, int k) {
    auto* c = o ? o->findChild(std::to_string(k)) : nullptr;
    return c && c->activeSelf() ? c : nullptr;
}

bool localDeserter(engine::Client& client) {
    auto* s = session::GameSession::of(client);
    return s && core::knownRole(client, s->network().localActor()) == core::Roles::Deserter;
}

}  // namespace

void FullMap::openFullMap(engine::Client& client) {
    auto& s = core::GameData::statics(client);
    if (s.fullMapShown || !s.gameData) return;
    auto& scene = client.scene();
    auto* copy = scene.instantiate(client.state().get<MapScreenIds>().fullMapTemplate);
    auto* map = copy ? copy->getComponent<FullMap>() : nullptr;
    if (!map) return;
    auto& m = Minimap::statics(client);
    m.playerInMapFull = map->playerInMap;
    m.map2dEndFull = map->map2dEnd;
    m.startedFull = true;
    s.fullMapShown = true;
}

void FullMap::start() {
    // The small map's "MAPA_BG" holds the local player's task markers as the task code showed them.
    auto* mini = scene().find("MINIMAPA");
    auto* small = mini ? mini->findChild("Minimap") : nullptr;
    auto* smallTasks = small ? small->findChild(std::string(DeviceNames::mapBackground)) : nullptr;
    auto* fullTasks = childTasksInMap ? scene().findById(childTasksInMap) : nullptr;
    for (int i = 1; i <= kTaskGroups && smallTasks && fullTasks; ++i) {
        auto* group = shownChild(smallTasks, i);
        for (int j = 1; j <= kSteps && group; ++j) {
            if (!shownChild(group, j)) continue;
            auto* target = fullTasks->findChild(std::to_string(i));
            if (auto* step = target ? target->findChild(std::to_string(j)) : nullptr) {
                target->setActive(true);
                step->setActive(true);
            }
        }
    }
    const bool doors =
        core::GameData::statics(client()).gameState == core::GameStates::Playing && localDeserter(client());
    auto* bg = background ? scene().findById(background) : nullptr;
    if (auto* buttons = bg ? bg->findChild(std::string(DeviceNames::closeDoors)) : nullptr; buttons && !doors)
        scene().destroy(*buttons);
}

void FullMap::hideMap() {
    Minimap::statics(client()).startedFull = false;
    if (auto* o = animation ? scene().findById(animation) : nullptr)
        if (auto* clips = o->getComponent<engine::ClipPlayer>())
            clips->play(std::string(DeviceNames::mapHide));
    invoke("DestroyMap", DeviceTunables::mapHide, [this] { destroyMap(); });
}

void FullMap::destroyMap() {
    scene().destroy(gameObject());
}

// However the map goes (its close button, a new scene), the next press of the map button opens one again.
void FullMap::onDestroy() {
    core::GameData::statics(client()).fullMapShown = false;
    Minimap::statics(client()).startedFull = false;
}

}  // namespace jelly::devices
