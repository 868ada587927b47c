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
    bool ElectricityFailing = false;
    bool TPFailing = false;
    int timeDoor = 0;
    int actualTimeBIO = CoreTunables::initialCallCooldown;
    int actualTimeHack = CoreTunables::initialTeleportAlarm;
    std::string mypoints{HackPoints::One};
    bool CanVote = false;
    bool FullMapShown = false;
    engine::ObjectId TareaObject = 0;

    // The scene's registry and the objects carrying the progress bar and the round end.
    GameData* gameData = nullptr;
    engine::ObjectId progressBar = 0;
    engine::ObjectId win_lose = 0;

    // Templates of the scene, by name.
    std::string dieEffect, diePrefab, dieEffect2, dieEffect3, smokePrefab, UIKill, CCTVPrefab,
        BIOMETRICPREFAB, AlertaPrefabCommon, UIHack, testPlayerPrefab;
    // Objects of the scene.
    engine::ObjectId CameraSet = 0, CamDetective = 0, FOV_CAMERAS = 0, SEC_CAMERAS = 0, UIHackBtn = 0,
                     ambientAudioSource = 0;

    // Pays a hack-point reward; the sabotage code sets it, until then the purse is changed directly.
    std::function<void(engine::Client&, std::string_view token)> addPoints;
    // End the electricity cut and the teleport breakdown and tell the others: the repair mini-games call
    // them without knowing the sabotage code, which sets them; until then a repair ends nothing.
    std::function<void(engine::Client&)> fixElectricity, fixTP;
};

}  // namespace jelly::core
