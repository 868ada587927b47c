#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/realtime/value.h"

namespace jelly::engine {
class GameObject;
}

namespace jelly::core {

// What the match core asks of the subsystems built on top of it. Each subsystem fills its entries in the
// client's state (client().state().get<MatchHooks>()) when its components wake; an entry left empty makes
// the core skip that step and log it, so the match runs while a subsystem is missing.
struct MatchHooks {
    // Kills: the local avatar fires the shooter's shot; runs the kill of the victim by the shooter.
    std::function<void(engine::GameObject& localAvatar, engine::GameObject& shooter, int bulletType)> Shoot;
    std::function<void(engine::GameObject& localAvatar, engine::GameObject& victim,
                       engine::GameObject& shooter)>
        KillPlayer;
    // Kills: a received SHOOT or KILL_ENEMY with the sender the service stamped, so the kill can check that
    // the sender owns the avatar it names. When set it takes both codes; otherwise the core checks ownership
    // itself and calls Shoot and KillPlayer above.
    std::function<void(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t sender)>
        receivedKillEvent;
    // Kills: the kill cooldown's current seconds (KillTime.actualTime) at the round start.
    std::function<void(int seconds)> setKillCooldown;
    // Kills: enables the avatar's kill trigger area (KillController.MyTrigger) when play starts.
    std::function<void(engine::GameObject& avatar)> enableKillTrigger;

    // Devices: the secret door opens; the doors with that id close (without sending); a pad's travel effect.
    std::function<void()> OpenSecret;
    std::function<void(int doorId)> CloseDoor;
    std::function<void(engine::GameObject& avatar, bool leaving, int idTp, int subIdTp)> publishAnimTP01;
    // Devices: sabotage and repair as received (called = true: do not send again).
    std::function<void(bool called)> HackElectricity, FixElectricity, HackTP, FixTP;

    // Tasks: one shared step completed (true) or the bar re-drawn (false); a leaver's steps leave the total.
    std::function<void(bool fromNetwork)> AddFill;
    std::function<void()> UpdateSeparators;
    std::function<void(int tasks)> reduce_tasks;
    // Tasks: the steps a player drew this round (0 when unknown).
    std::function<int(int actorNumber)> stepsDrawnBy;
    // Tasks: hands out the local player's tasks; used when the bar has no "Show_progress_bar" clip to do it.
    std::function<void()> GetMyTasks;

    // Round end: the loss of the round, and the host's test whether the round is over.
    std::function<void()> LOSE_ROUND;
    std::function<void()> get_final_result;

    // Meetings: an alert raised by a report or an emergency call.
    std::function<void(int suspect, int caller, int dead)> SospechaDeclarada;

    // Notices: a notice with the face of a player (-1 for none).
    std::function<void(const std::string& text, int playerNumber)> CallNotification;
    // Lobby: the error window of the lobby scene.
    std::function<void(const std::string& text)> showError;

    // Avatar: the avatar's role for movement (CharacterMovement.MyRole) and, on the local one, for vision.
    std::function<void(engine::GameObject& avatar, int role, bool local)> setAvatarRole;
    // Avatar: shows the local avatar's vision circle (CharacterMovement.DotOut) when play starts.
    std::function<void(engine::GameObject& localAvatar)> showVisionCircle;
};

}  // namespace jelly::core
