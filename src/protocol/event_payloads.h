#pragma once

#include <cstdint>
#include <tuple>

#include "protocol/event_code.h"
#include "protocol/payload_field.h"

namespace jelly::protocol {

// The broadcast events of the match, one struct each: its code and its payload values in the order they
// travel, with the bounds a received value must lie in. The event table (event_codes.cpp) adds each one's
// log name and authority; senders and receivers use these structs and never read a payload by position.

// The role numbers and the bullet kinds a shot may carry: the killing one and the fake one.
struct RoleNumbers {
    static constexpr std::int32_t kDeserter = 0;
    static constexpr std::int32_t kDetective = 1;
    static constexpr std::int32_t kLast = 2;
};
struct BulletKinds {
    static constexpr std::int32_t kLast = 1;
};

struct StartMatch {
    static constexpr std::uint8_t code = EventCode::kStartMatch;
    static constexpr auto fields() { return std::tuple{}; }
};

struct Shoot {
    static constexpr std::uint8_t code = EventCode::kShoot;
    std::int32_t shooterViewId = 0;
    std::int32_t bullet = 0;
    static constexpr auto fields() {
        return std::tuple{field(&Shoot::shooterViewId, "shooterViewId"),
                          field(&Shoot::bullet, "bullet", 0, BulletKinds::kLast)};
    }
};

// -1 stands for no suspect and, for an emergency call, for no body.
struct CallMeeting {
    static constexpr std::uint8_t code = EventCode::kCallMeeting;
    std::int32_t suspectActor = -1;
    std::int32_t callerActor = 0;
    std::int32_t bodyActor = -1;
    static constexpr auto fields() {
        return std::tuple{field(&CallMeeting::suspectActor, "suspectActor"),
                          field(&CallMeeting::callerActor, "callerActor"),
                          field(&CallMeeting::bodyActor, "bodyActor")};
    }
};

// Never sent by this game; understood on receipt from the host.
struct RoundWon {
    static constexpr std::uint8_t code = EventCode::kRoundWon;
    std::int32_t reason = 0;
    static constexpr auto fields() { return std::tuple{field(&RoundWon::reason, "reason")}; }
};

// The host's loss when the teleport alarm ran out; the flag is always false.
struct RoundLost {
    static constexpr std::uint8_t code = EventCode::kRoundLost;
    bool flag = false;
    static constexpr auto fields() { return std::tuple{field(&RoundLost::flag, "flag")}; }
};

struct ReportBody {
    static constexpr std::uint8_t code = EventCode::kReportBody;
    std::int32_t reporterActor = 0;
    std::int32_t bodyActor = 0;
    static constexpr auto fields() {
        return std::tuple{field(&ReportBody::reporterActor, "reporterActor"),
                          field(&ReportBody::bodyActor, "bodyActor")};
    }
};

struct DeserterTravel {
    static constexpr std::uint8_t code = EventCode::kDeserterTravel;
    std::int32_t avatarViewId = 0;
    bool leaving = false;
    std::int32_t padGroup = 0;
    std::int32_t padNumber = 0;
    static constexpr auto fields() {
        return std::tuple{
            field(&DeserterTravel::avatarViewId, "avatarViewId"), field(&DeserterTravel::leaving, "leaving"),
            field(&DeserterTravel::padGroup, "padGroup"), field(&DeserterTravel::padNumber, "padNumber")};
    }
};

// The value is always 0: there is one secret door.
struct OpenSecretDoor {
    static constexpr std::uint8_t code = EventCode::kOpenSecretDoor;
    std::int32_t door = 0;
    static constexpr auto fields() { return std::tuple{field(&OpenSecretDoor::door, "door")}; }
};

struct CloseDoor {
    static constexpr std::uint8_t code = EventCode::kCloseDoor;
    std::int32_t doorId = 0;
    static constexpr auto fields() { return std::tuple{field(&CloseDoor::doorId, "doorId")}; }
};

struct SabotageElectricity {
    static constexpr std::uint8_t code = EventCode::kSabotageElectricity;
    static constexpr auto fields() { return std::tuple{}; }
};

struct SabotageTeleport {
    static constexpr std::uint8_t code = EventCode::kSabotageTeleport;
    static constexpr auto fields() { return std::tuple{}; }
};

struct RepairElectricity {
    static constexpr std::uint8_t code = EventCode::kRepairElectricity;
    static constexpr auto fields() { return std::tuple{}; }
};

struct RepairTeleport {
    static constexpr std::uint8_t code = EventCode::kRepairTeleport;
    static constexpr auto fields() { return std::tuple{}; }
};

// Never sent by this game (the bar's own call counts a step); understood on receipt from anybody.
struct TaskStepDone {
    static constexpr std::uint8_t code = EventCode::kTaskStepDone;
    static constexpr auto fields() { return std::tuple{}; }
};

// Never sent by this game; understood on receipt from the host.
struct TeleportLoss {
    static constexpr std::uint8_t code = EventCode::kTeleportLoss;
    static constexpr auto fields() { return std::tuple{}; }
};

struct ScannedDeserter {
    static constexpr std::uint8_t code = EventCode::kScannedDeserter;
    std::int32_t scannedActor = 0;
    static constexpr auto fields() {
        return std::tuple{field(&ScannedDeserter::scannedActor, "scannedActor")};
    }
};

struct ScannedInnocent {
    static constexpr std::uint8_t code = EventCode::kScannedInnocent;
    std::int32_t scannedActor = 0;
    static constexpr auto fields() {
        return std::tuple{field(&ScannedInnocent::scannedActor, "scannedActor")};
    }
};

// Code 26 as a receiver reads it: follow the host's scene loads again.
struct Reload {
    static constexpr std::uint8_t code = EventCode::kReload;
    static constexpr auto fields() { return std::tuple{}; }
};

struct ResetStart {
    static constexpr std::uint8_t code = EventCode::kResetStart;
    static constexpr auto fields() { return std::tuple{}; }
};

struct Kill {
    static constexpr std::uint8_t code = EventCode::kKill;
    std::int32_t victimViewId = 0;
    std::int32_t shooterViewId = 0;
    static constexpr auto fields() {
        return std::tuple{field(&Kill::victimViewId, "victimViewId"),
                          field(&Kill::shooterViewId, "shooterViewId")};
    }
};

}  // namespace jelly::protocol
