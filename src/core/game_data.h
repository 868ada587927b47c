#pragma once

#include <string>
#include <vector>

#include "core/game_data_statics.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_singleton.h"

namespace jelly::engine {
class Client;
class Scene;
}  // namespace jelly::engine

namespace jelly::core {

class MatchNetwork;

// The match scene's registry: resets the round state when the scene awakes, runs the per-second timers and
// holds the operations that several screens share.
class GameData : public engine::Component {
  public:
    // network may be null while the scene runs without a room (tests, the scene preview).
    explicit GameData(MatchNetwork* network = nullptr) : network_(network) {}

    void awake() override;

    // The client's match values.
    static GameDataStatics& statics(engine::Client& client);

    // Screen guards: true while no mini-game, kill screen or vote confirmation is open.
    static bool isMovementActive(const engine::Scene& scene);
    static bool isKillActive(const engine::Scene& scene);
    static bool isNotVoting(const engine::Scene& scene);
    // Records the station group whose mini-game opens, unless a mini-game or kill screen is already open.
    static void setTask(engine::Scene& scene, const engine::GameObject& task);
    // Closes every open screen; a kill keeps its own kill screen.
    static void destroyAllScreens(engine::Scene& scene, bool killing);

    // Shows living avatars, and the ghosts of the dead only to the dead and during a meeting.
    void updateBodyVisibility();
    // Hides a dying avatar's living look once its vanish clip has had time to start.
    void deactivateAnim(engine::ObjectId anim, engine::ObjectId sprites);
    // Starts the hack-point income of the round.
    void callAddPoints();

    // Instance values of the scene.
    bool stillInGame = true;
    bool isLocalWatching = false;
    bool isGlobalWatching = false;
    int totalTasks = 0;
    int totalTasksCompleted = 0;
    // Mini-game templates in task id order (task id k is entry k - 1).
    std::vector<std::string> taskTemplates;
    std::string dieEffect;
    engine::ObjectId detectiveCamera = 0, cameraVision = 0, securityCameraScreen = 0, hackControl = 0;
    engine::ObjectId progressBar = 0, roundEndObject = 0;
    engine::ObjectId fov = 0, darknessCover = 0, ghostVision = 0, minimapScreen = 0;
    engine::ObjectId Chat = 0;

  private:
    engine::Routine callCooldownTimer();
    engine::Routine income();
    engine::Routine vanishLook(engine::ObjectId anim, engine::ObjectId sprites);
    void payOnePoint();
    void publishStatics(GameDataStatics& s);
    void fillSpawnPoints();

    MatchNetwork* network_;
    // Keeps this one as the client's current one while it lives.
    engine::SceneSingleton<GameData> registration_;
};

}  // namespace jelly::core
