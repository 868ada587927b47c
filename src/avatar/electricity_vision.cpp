#include "avatar/electricity_vision.h"

#include <algorithm>

#include "appearance/player_values.h"
#include "avatar/avatar_tunables.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/known_roles.h"
#include "core/match_values.h"
#include "core/roles.h"
#include "platform/engine/client.h"
#include "platform/session/game_session.h"
#include "protocol/player_keys.h"

namespace jelly::avatar {

bool ElectricityVision::localIsDeserter() {
    auto* s = session::GameSession::of(client());
    return s && core::knownRole(client(), s->network().localActor()) == core::Roles::Deserter;
}

void ElectricityVision::update() {
    auto& v = core::MatchValues::values(client());
    const auto& s = core::GameData::statics(client());
    if (v.visionChanging || s.gameState != core::GameStates::Playing) return;
    if (s.electricityFailing && v.currentVisionDistance > AvatarTunables::blackoutFloor && !localIsDeserter())
        startDimming();
    else if (!s.electricityFailing && v.currentVisionDistance < v.fullVisionDistance)
        startRestoring();
}

void ElectricityVision::onDisable() {
    // A fade cut off with its object must not leave the flag set, or no later fade could start.
    if (isRoutineRunning("AddElec") || isRoutineRunning("DisElec"))
        core::MatchValues::values(client()).visionChanging = false;
}

void ElectricityVision::startDimming() {
    startRoutine("AddElec", dim());
}

void ElectricityVision::startRestoring() {
    startRoutine("DisElec", restore());
}

engine::Routine ElectricityVision::dim() {
    auto& v = core::MatchValues::values(client());
    const auto& s = core::GameData::statics(client());
    while (s.gameState == core::GameStates::Playing && s.electricityFailing &&
           v.currentVisionDistance > AvatarTunables::blackoutFloor) {
        v.visionChanging = true;
        co_await engine::wait(AvatarTunables::electricityStepWait);
        v.currentVisionDistance -= AvatarTunables::electricityStep;
    }
    v.visionChanging = false;
}

engine::Routine ElectricityVision::restore() {
    auto& v = core::MatchValues::values(client());
    const auto& s = core::GameData::statics(client());
    while (s.gameState == core::GameStates::Playing && !s.electricityFailing &&
           v.currentVisionDistance < v.fullVisionDistance) {
        v.visionChanging = true;
        co_await engine::wait(AvatarTunables::electricityStepWait);
        // A fade that began between two steps would overshoot; the normal distance is the ceiling.
        v.currentVisionDistance =
            std::min(v.currentVisionDistance + AvatarTunables::electricityStep, v.fullVisionDistance);
    }
    v.visionChanging = false;
}

}  // namespace jelly::avatar
