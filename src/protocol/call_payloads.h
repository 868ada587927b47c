#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/realtime/value.h"
#include "protocol/event_payloads.h"
#include "protocol/payload_field.h"

namespace jelly::protocol {

// The remote calls of the match and the lobby, one struct each: the method name it travels under and its
// arguments in order, with bounds. The remote-call table (remote_calls.h) adds each one's object, delivery
// and authority.

// The most task steps one player can be given in a round.
inline constexpr std::int32_t kMaxStepsPerPlayer = 23;
// The most players a room holds.
inline constexpr std::int32_t kMaxRoomPlayers = 10;
// The highest task id a step can be of, and the most stations one task has.
inline constexpr std::int32_t kMaxTaskId = 8;
inline constexpr std::int32_t kMaxStationsPerTask = 4;
// More players of one role than a room can hold: the bound of a role count.
inline constexpr std::int32_t kMaxRoleCount = 255;

struct ChatLine {
    static constexpr std::string_view name = "SendChat";
    std::int32_t writerActor = 0;
    std::string line;
    bool writerAlive = true;
    static constexpr auto fields() {
        return std::tuple{field(&ChatLine::writerActor, "writerActor"), field(&ChatLine::line, "line"),
                          field(&ChatLine::writerAlive, "writerAlive")};
    }
};

struct StepTotal {
    static constexpr std::string_view name = "receive_tasks";
    std::int32_t stepTotal = 0;
    std::int32_t playerActor = 0;
    static constexpr auto fields() {
        return std::tuple{field(&StepTotal::stepTotal, "stepTotal", 0, kMaxStepsPerPlayer),
                          field(&StepTotal::playerActor, "playerActor")};
    }
};

// The steps of every player still in the round together: all the shared bar needs, so that nobody learns who
// drew tasks (and so who did not).
struct RoomStepTotal {
    static constexpr std::string_view name = "room_step_total";
    std::int32_t stepTotal = 0;
    static constexpr auto fields() {
        return std::tuple{
            field(&RoomStepTotal::stepTotal, "stepTotal", 0, kMaxStepsPerPlayer * kMaxRoomPlayers)};
    }
};

// One more step counted for the shared bar, by nobody named.
struct StepCounted {
    static constexpr std::string_view name = "step_counted";
    static constexpr auto fields() { return std::tuple{}; }
};

// A player's bar is shown: it asks the referee for its tasks.
struct TaskListRequest {
    static constexpr std::string_view name = "request_task_list";
    static constexpr auto fields() { return std::tuple{}; }
};

// The tasks the referee drew for one player, told to that player alone: task id to its step count.
struct TaskListDrawn {
    static constexpr std::string_view name = "receive_task_list";
    realtime::IntMap tasks;
    static constexpr auto fields() { return std::tuple{field(&TaskListDrawn::tasks, "tasks")}; }
};

// A player finished one station of a task: a report to the referee, which judges it.
struct StepReport {
    static constexpr std::string_view name = "report_task_step";
    std::int32_t taskId = 0;
    std::int32_t station = 0;
    static constexpr auto fields() {
        return std::tuple{field(&StepReport::taskId, "taskId", 1, kMaxTaskId),
                          field(&StepReport::station, "station", 1, kMaxStationsPerTask)};
    }
};

// A reported step the referee refused as too soon, told to its reporter alone so that the station lights
// again and can be made once more.
struct StepRefused {
    static constexpr std::string_view name = "refuse_task_step";
    std::int32_t taskId = 0;
    std::int32_t station = 0;
    static constexpr auto fields() {
        return std::tuple{field(&StepRefused::taskId, "taskId", 1, kMaxTaskId),
                          field(&StepRefused::station, "station", 1, kMaxStationsPerTask)};
    }
};

// One step the referee counted: whose it was and of which task.
struct StepCompleted {
    static constexpr std::string_view name = "_CompleteTaskProgress";
    std::int32_t by = 0;
    std::int32_t taskId = 0;
    static constexpr auto fields() {
        return std::tuple{field(&StepCompleted::by, "by"),
                          field(&StepCompleted::taskId, "taskId", 1, kMaxTaskId)};
    }
};

// The referee puts an avatar that moved faster than it walks back where it last stood rightly, in
// hundredths of a world unit (the payload carries no fractions).
struct PutBack {
    static constexpr std::string_view name = "PutBackAvatar";
    std::int32_t xHundredths = 0;
    std::int32_t yHundredths = 0;
    static constexpr auto fields() {
        return std::tuple{field(&PutBack::xHundredths, "xHundredths"),
                          field(&PutBack::yHundredths, "yHundredths")};
    }
};

struct WinByProgressBar {
    static constexpr std::string_view name = "WinByProgressBar";
    static constexpr auto fields() { return std::tuple{}; }
};

struct LoseByProgressBar {
    static constexpr std::string_view name = "LoseByProgressBar";
    static constexpr auto fields() { return std::tuple{}; }
};

struct WatchingCameras {
    static constexpr std::string_view name = "WatchingCam";
    bool watching = false;
    static constexpr auto fields() { return std::tuple{field(&WatchingCameras::watching, "watching")}; }
};

struct CastVote {
    static constexpr std::string_view name = "publishMyVote";
    std::int32_t voterViewId = 0;
    std::int32_t votedViewId = 0;
    static constexpr auto fields() {
        return std::tuple{field(&CastVote::voterViewId, "voterViewId"),
                          field(&CastVote::votedViewId, "votedViewId")};
    }
};

// The votes each avatar id got.
struct RevealVotes {
    static constexpr std::string_view name = "callVotationPublish";
    realtime::IntMap votes;
    static constexpr auto fields() { return std::tuple{field(&RevealVotes::votes, "votes")}; }
};

struct NoEjection {
    static constexpr std::string_view name = "callNoVotes";
    static constexpr auto fields() { return std::tuple{}; }
};

struct ShowEjection {
    static constexpr std::string_view name = "callCamToPlayer";
    std::int32_t ejectedViewId = 0;
    std::int32_t ejectedActor = 0;
    std::int32_t cameraViewId = 0;
    std::int32_t totalVotes = 0;
    bool firstExecute = false;
    static constexpr auto fields() {
        return std::tuple{field(&ShowEjection::ejectedViewId, "ejectedViewId"),
                          field(&ShowEjection::ejectedActor, "ejectedActor"),
                          field(&ShowEjection::cameraViewId, "cameraViewId"),
                          field(&ShowEjection::totalVotes, "totalVotes"),
                          field(&ShowEjection::firstExecute, "firstExecute")};
    }
};

struct AvatarAppeared {
    static constexpr std::string_view name = "showTpStart";
    static constexpr auto fields() { return std::tuple{}; }
};

struct ReadyChanged {
    static constexpr std::string_view name = "RPC_ChangeReadyState";
    std::int32_t actor = 0;
    bool ready = false;
    static constexpr auto fields() {
        return std::tuple{field(&ReadyChanged::actor, "actor"), field(&ReadyChanged::ready, "ready")};
    }
};

// The referee tells a player's role to the clients that may know it.
struct RoleTold {
    static constexpr std::string_view name = "TellRole";
    std::int32_t actor = 0;
    std::int32_t role = 0;
    static constexpr auto fields() {
        return std::tuple{field(&RoleTold::actor, "actor"),
                          field(&RoleTold::role, "role", 0, RoleNumbers::kLast)};
    }
};

// How many players of each role the room has this round; the referee tells everybody.
struct RoleCountsTold {
    static constexpr std::string_view name = "TellRoleCounts";
    std::int32_t deserters = 0;
    std::int32_t detectives = 0;
    std::int32_t innocents = 0;
    static constexpr auto fields() {
        return std::tuple{field(&RoleCountsTold::deserters, "deserters", 0, kMaxRoleCount),
                          field(&RoleCountsTold::detectives, "detectives", 0, kMaxRoleCount),
                          field(&RoleCountsTold::innocents, "innocents", 0, kMaxRoleCount)};
    }
};

// The detective's client asks the referee for the verdict on the player its scan has finished on.
struct ScanAsked {
    static constexpr std::string_view name = "AskScan";
    std::int32_t scannedActor = 0;
    static constexpr auto fields() { return std::tuple{field(&ScanAsked::scannedActor, "scannedActor")}; }
};

// The referee's verdict, to the detective's client alone; everybody hears it a moment later as IS_DES or
// IS_INO.
struct ScanVerdictTold {
    static constexpr std::string_view name = "TellScanVerdict";
    std::int32_t scannedActor = 0;
    bool deserter = false;
    static constexpr auto fields() {
        return std::tuple{field(&ScanVerdictTold::scannedActor, "scannedActor"),
                          field(&ScanVerdictTold::deserter, "deserter")};
    }
};

}  // namespace jelly::protocol
