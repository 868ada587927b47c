#include "task_scene.h"

#include <string>

#include "core/game_data.h"
#include "core/task_catalogue.h"
#include "platform/engine/client.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "tasks/install.h"
#include "tasks/task_templates.h"

namespace jelly::tasks::test {

void RoundEndProbe::awake() {
    onMessage("WIN_ROUND", [this] { ++wins; });
    onMessage("LOSE_ROUND", [this] { ++loses; });
    onMessage("ReloadGame", [this] { ++reloads; });
}

// Task 4, station 2 stands at (40, 20). Neighbours are 10 apart and their colliders measure 2 by
// 2, so the avatar touches one station at a time.
engine::Vec2 stationAt(int taskId, int sub) {
    return {10.0f * static_cast<float>(taskId), 10.0f * static_cast<float>(sub)};
}

namespace {

// Used for both building and lookup, so the two cannot drift apart; task 4, station 2 is
// "Station_4_2".
std::string groupName(int taskId, int sub) {
    return "Station_" + std::to_string(taskId) + "_" + std::to_string(sub);
}

void station(engine::Scene& s, engine::GameObject& root, std::string_view tag, int taskId, int sub,
             bool active) {
    auto& group = s.createObject(groupName(taskId, sub), &root);
    group.setTag(std::string(tag));
    auto at = stationAt(taskId, sub);
    group.setPosition(engine::Vec3{at.x, at.y, 0});
    auto& a = s.createObject("Active", &group);
    a.setPosition(engine::Vec3{at.x, at.y, 0});
    a.addComponent<engine::Collider>(engine::Vec2{2, 2}, engine::Vec2{}, true);
    s.createObject("IN", &a);
    s.createObject("OUT", &a);
    // Runs after the collider, "IN" and "OUT" are in place and before the object may be switched
    // off.
    installTaskStation(a, taskId, sub);
    auto& inactive = s.createObject("Inactive", &group);
    a.setActive(active);
    // Exactly one of the pair starts active; finishing a step swaps them.
    inactive.setActive(!active);
}

}  // namespace

engine::GameObject* stationGroup(engine::Scene& scene, int taskId, int sub) {
    return scene.find(groupName(taskId, sub));
}

void buildTaskScene(engine::Scene& s) {
    auto& bar = s.createObject("Progress_bar");
    installProgressBar(bar);
    auto& winLose = s.createObject("WIN_LOSE");
    winLose.addComponent<RoundEndProbe>();

    auto& mini = s.createObject("MINIMAPA");
    auto& bg = s.createObject("MAPA_BG", &mini);
    for (const auto& t : core::kTaskCatalogue) {
        auto& group = s.createObject(std::to_string(t.id), &bg);
        for (int sub = 1; sub <= 4; ++sub) s.createObject(std::to_string(sub), &group).setActive(false);
        group.setActive(false);
    }
    mini.setActive(false);

    auto& root = s.createObject("Stations");
    for (const auto& t : core::kTaskCatalogue)
        for (int sub = 1; sub <= t.steps; ++sub) station(s, root, t.name, t.id, sub, false);
    station(s, root, "Fusibles", 9, 1, true);
    station(s, root, "tptask", 10, 1, true);
    station(s, root, "Untagged", 11, 1, true);
    station(s, root, "Untagged", 12, 1, true);

    auto& holder = s.createObject("holder");
    holder.setActive(false);
    auto& events = s.createObject("EventSystem", &holder);
    auto& data = events.addComponent<core::GameData>();
    for (auto n : kNames) data.taskTemplates.emplace_back(n);
    data.progressBar = bar.id();
    data.roundEndObject = winLose.id();
    data.minimapScreen = mini.id();
    events.setParent(nullptr);
}

AliveFlag& addLocalAvatar(engine::Scene& s) {
    auto& avatar = s.createObject("Me");
    avatar.setTag("Player");
    avatar.addComponent<engine::Rigidbody>();
    avatar.addComponent<engine::Collider>(engine::Vec2{0.8f, 0.8f});
    auto& alive = avatar.addComponent<AliveFlag>();
    // Stations have positive coordinates, so the avatar starts outside all of them.
    avatar.setPosition(engine::Vec2{-50, -50});
    return alive;
}

void registerTaskScene(engine::Client& client) {
    registerTaskTemplates(client.templates());
    client.registerScene(2, "Game", [](engine::Scene& s) { buildTaskScene(s); });
}

}  // namespace jelly::tasks::test
