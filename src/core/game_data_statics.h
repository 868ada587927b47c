#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/core_tunables.h"
#include "core/game_states.h"
#include "core/hack_points.h"
#include "platform/engine/game_object.h"

namespace jelly::engine {
class Client;
}

namespace jelly::core {

class GameData;

// The match values that outlive one screen, kept per client; scene objects are held by id so that a
// reference left from an unloaded scene finds nothing instead of dangling.
struct GameDataStatics {
    // One of GameStates: before the round, playing, meeting alert or meeting, round over.
    int gameState = GameStates::Waiting;
    bool electricityFailing = false;
    bool teleportFailing = false;
    int doorTrapCooldown = 0;
    int callCooldownLeft = CoreTunables::initialCallCooldown;
    int teleportAlarmLeft = CoreTunables::initialTeleportAlarm;
    std::string hackPoints{HackPoints::One};
    bool canVote = false;
    bool fullMapShown = false;
    engine::ObjectId openTaskGroup = 0;

    // The scene's registry and the objects carrying the progress bar and the round end.
    GameData* gameData = nullptr;
    engine::ObjectId progressBar = 0;
    engine::ObjectId roundEndObject = 0;

    // Templates of the scene, by name.
    std::string dieEffect;
    // Objects of the scene.
    engine::ObjectId detectiveCamera = 0, cameraVision = 0, securityCameraScreen = 0, hackControl = 0;

    // Pays a hack-point reward; the sabotage code sets it, until then the purse is changed directly.
    std::function<void(engine::Client&, std::string_view token)> addPoints;
};

}  // namespace jelly::core
