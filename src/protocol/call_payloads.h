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

struct StepCompleted {
    static constexpr std::string_view name = "_CompleteTaskProgress";
    static constexpr auto fields() { return std::tuple{}; }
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
