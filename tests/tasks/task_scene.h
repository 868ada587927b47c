#pragma once

#include <array>
#include <string_view>

#include "core/alive_status.h"
#include "core/mini_game.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::engine {
class Client;
class Scene;
}  // namespace jelly::engine

namespace jelly::tasks::test {

// Template names by task id, as the scene's list gives them.
inline constexpr const auto& kNames = core::kScreenTemplatesById;

// Stands in for the round end: counts the endings and reloads it is asked for.
class RoundEndProbe : public engine::Component {
  public:
    void awake() override;
    int wins = 0, loses = 0, reloads = 0;
};

// The local avatar's alive flag, as the kill logic would give it.
class AliveFlag : public engine::Component, public core::AliveStatus {
  public:
    bool alive = true;
    bool isPlayerAliveNow() const override { return alive; }
};

// Builds a small match scene: the bar, the round end, the minimap markers, one group per station of every
// catalogue task (tagged with the task's name), the repair points, the pre-round station, the cameras and
// "EventSystem" with GameData. Station k of task t stands at (10 t, 10 k).
void buildTaskScene(engine::Scene& scene);
// Registers the task templates and the scene as "Game" (build index 2) on the client.
void registerTaskScene(engine::Client& client);
// The local player's avatar "Me", tagged "Player", with a body, a collider and its alive flag, standing away
// from every station.
AliveFlag& addLocalAvatar(engine::Scene& scene);
// Where a station stands.
engine::Vec2 stationAt(int taskId, int sub);
// The station group of a task id and number.
engine::GameObject* stationGroup(engine::Scene& scene, int taskId, int sub);

}  // namespace jelly::tasks::test
