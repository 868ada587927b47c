#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/match_signal.h"
#include "core/sabotage_kind.h"
#include "platform/engine/game_object.h"

namespace jelly::engine {
class Client;
}

namespace jelly::core {

// A shot fired: written by the shooter's client when it fires, and by every other client on receipt.
struct ShotFired {
    std::int32_t shooter;
};
// One shared step completed, counted on this client: who made it and the bar's count after it; the task
// id of the step where this client made it (0 for another player's).
struct StepCompleted {
    std::int32_t by;
    int completed;
    int total;
    // The task id of the step, on the client whose step it was; 0 on the others.
    int task = 0;
};
// A kill as a client takes it from the victim's client (every client but the victim's own).
struct PlayerKilled {
    std::int32_t victim;
    std::int32_t shooter;
};
// The client counts a player dead: the death's delay after the kill, on every client, the victim's included.
struct DeathCounted {
    std::int32_t actor;
};
// Play starts: the room's players, the room settings as this client holds them, this client's avatar and
// the avatar whose kill trigger opens (either may be missing).
struct RoundStarted {
    std::vector<std::int32_t> players;
    std::vector<std::pair<std::string, float>> settings;
    engine::GameObject* localAvatar = nullptr;
    engine::GameObject* triggerAvatar = nullptr;
};
// This client's own role, as the reveal showed it.
struct RoleKnown {
    std::int32_t actor;
    std::int32_t role;
};
// This client drew its tasks: their step total.
struct TasksDrawn {
    std::int32_t actor;
    int steps;
};
// A player left the room while this client was in the match scene.
struct PlayerLeft {
    std::int32_t actor;
};
// A player left while the round was being played or a meeting ran: their steps leave the bar's total.
struct PlayerLeftPlay {
    std::int32_t actor;
};
// The round ended on this client: "win" or "lose", and on the host why (empty elsewhere).
struct RoundEnded {
    std::string result;
    std::string reason;
};
// The round's cooldowns start: the kill cooldown's seconds.
struct CooldownsStarted {
    int killSeconds;
};
// An avatar's role became known on this client; local is true for this client's own avatar.
struct AvatarRoleSet {
    engine::GameObject* avatar;
    int role;
    bool local;
};
// A notice for the players, with the face of a player (-1 for none).
struct NoticeRaised {
    std::string text;
    int playerNumber;
};
// A notice became visible on this client's screen: its text and the player whose face it shows (-1 none).
struct NoticeShown {
    std::string text;
    int actor;
};
// A chat line was drawn on this client: who wrote it and whether the writer was alive.
struct ChatLineDrawn {
    std::int32_t from;
    bool alive;
};
// The client left the match for the lobby with this message, or, when the connection was lost, with the
// service's name of the cause for the lobby to word in the selected language.
struct LeftToLobby {
    std::string message;
    std::string disconnectCause = {};
};
// The round's end clears both sabotages on every client.
struct SabotagesEnded {};
// A meeting's alert started on this client: who called it, whose body was reported (-1 for an emergency call)
// and the named suspect (-1 for none).
struct MeetingCalled {
    std::int32_t caller;
    std::int32_t dead;
    std::int32_t suspect;
};
// The meeting is over on this client and play goes on (the game's state is back to playing).
struct MeetingEnded {};
// A vote as this client received it: the voter and the voted player (actor numbers, -1 for a skip).
struct VoteCast {
    std::int32_t voter;
    std::int32_t voted;
};
// The host closed the vote: every vote of the map the reveal shows, voter -> voted (actor numbers, -1 skip).
struct VoteClosed {
    std::vector<std::pair<std::int32_t, std::int32_t>> votes;
};
// A player was ejected on this client; penalty is true for the voter who paid for an innocent's ejection.
struct PlayerEjected {
    std::int32_t actor;
    bool impostor;
    bool penalty;
};
// The host declared the vote void.
struct VoteVoid {};
// A sabotage started or was repaired on this client: which one, and by whom.
struct SabotageChanged {
    SabotageKind kind;
    std::int32_t by;
    bool active;
};
// A repair mini-game was finished on this client: that sabotage ends here and the others are told.
struct RepairDone {
    SabotageKind kind;
};
// Menus: this client's player leaves the match, by the confirmation (chosen) or the exit control.
struct MatchLeaving {
    bool chosen;
};

// The local purse of hack points changed: the points it holds now.
struct HackPointsChanged {
    int points;
};
// Lobby: a room setting changed in this client's copy (the editor's change reached it), and the room list
// this client shows now holds `rooms` entries.
struct RoomSettingChanged {
    std::string key;
    float value;
};
struct RoomListShown {
    int rooms;
};
// Devices: a traveller vanished from a pad (leaving false) or appeared on one (leaving true), as this client
// ran the sequence.
struct Teleported {
    std::int32_t actor;
    bool leaving;
};
// Devices: a door-trap door of that id closed on this client, closed by whom.
struct DoorClosed {
    int id;
    std::int32_t by;
};
// Devices: the secret door opened on this client, opened by whom.
struct SecretDoorOpened {
    std::int32_t by;
};
// Devices: a player's camera screen opened or closed, as the "WatchingCam" call told this client.
struct WatchingChanged {
    std::int32_t actor;
    bool on;
};
// Devices, the detective's scanner: a verdict on a player shown on this client (the scanning detective's
// tablet, or the notice of the others), impostor or innocent.
struct ScanShown {
    std::int32_t target;
    bool impostor;
};

// The client's match events: the game writes them where things happen, and the match log, tests and the
// subsystems that react subscribe. One per client, in its state.
struct MatchEvents {
    MatchSignal<ShotFired> shotFired;
    MatchSignal<StepCompleted> stepCompleted;
    MatchSignal<PlayerKilled> playerKilled;
    MatchSignal<DeathCounted> deathCounted;
    MatchSignal<RoundStarted> roundStarted;
    MatchSignal<RoleKnown> roleKnown;
    MatchSignal<TasksDrawn> tasksDrawn;
    MatchSignal<PlayerLeft> playerLeft;
    MatchSignal<PlayerLeftPlay> playerLeftPlay;
    MatchSignal<RoundEnded> roundEnded;
    MatchSignal<CooldownsStarted> cooldownsStarted;
    MatchSignal<AvatarRoleSet> avatarRoleSet;
    MatchSignal<NoticeRaised> noticeRaised;
    MatchSignal<NoticeShown> noticeShown;
    MatchSignal<ChatLineDrawn> chatLineDrawn;
    MatchSignal<LeftToLobby> leftToLobby;
    MatchSignal<SabotagesEnded> sabotagesEnded;
    // Meetings.
    MatchSignal<MeetingCalled> meetingCalled;
    MatchSignal<MeetingEnded> meetingEnded;
    MatchSignal<VoteCast> voteCast;
    MatchSignal<VoteClosed> voteClosed;
    MatchSignal<PlayerEjected> playerEjected;
    MatchSignal<VoteVoid> voteVoid;
    // Sabotage.
    MatchSignal<SabotageChanged> sabotageChanged;
    MatchSignal<RepairDone> repairDone;
    MatchSignal<HackPointsChanged> hackPointsChanged;
    // Lobby.
    MatchSignal<RoomSettingChanged> roomSettingChanged;
    MatchSignal<RoomListShown> roomListShown;
    // Menus.
    MatchSignal<MatchLeaving> matchLeaving;
    // Devices.
    MatchSignal<Teleported> teleported;
    MatchSignal<DoorClosed> doorClosed;
    MatchSignal<SecretDoorOpened> secretDoorOpened;
    MatchSignal<WatchingChanged> watchingChanged;
    MatchSignal<ScanShown> scanShown;

    // The client's sink.
    static MatchEvents& of(engine::Client& client);
};

}  // namespace jelly::core
