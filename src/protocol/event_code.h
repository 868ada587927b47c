#pragma once

#include <cstdint>

namespace jelly::protocol {

// The one-byte codes of the match's broadcast events. Codes 1 and 4 belong to other constants and never
// travel; kReload and kMeetingComplete share 26 and a receiver takes 26 as kReload.
struct EventCode {
    static constexpr std::uint8_t kStartMatch = 0;
    static constexpr std::uint8_t kShoot = 2;
    static constexpr std::uint8_t kColor = 3;
    static constexpr std::uint8_t kSetRole = 5;
    static constexpr std::uint8_t kCallMeeting = 6;
    static constexpr std::uint8_t kSendVote = 7;
    static constexpr std::uint8_t kEndVote = 8;
    static constexpr std::uint8_t kRoundWon = 9;
    static constexpr std::uint8_t kRoundLost = 10;
    static constexpr std::uint8_t kGetTasks = 11;
    static constexpr std::uint8_t kTaskStepDone = 12;
    static constexpr std::uint8_t kReloadScene = 13;
    static constexpr std::uint8_t kReportBody = 14;
    static constexpr std::uint8_t kDeserterTravel = 15;
    static constexpr std::uint8_t kDeserterTravelBack = 16;
    static constexpr std::uint8_t kOpenSecretDoor = 17;
    static constexpr std::uint8_t kCloseDoor = 18;
    static constexpr std::uint8_t kSabotageElectricity = 19;
    static constexpr std::uint8_t kSabotageTeleport = 20;
    static constexpr std::uint8_t kRepairElectricity = 21;
    static constexpr std::uint8_t kRepairTeleport = 22;
    static constexpr std::uint8_t kTeleportLoss = 23;
    static constexpr std::uint8_t kScannedDeserter = 24;
    static constexpr std::uint8_t kScannedInnocent = 25;
    static constexpr std::uint8_t kReload = 26;
    static constexpr std::uint8_t kMeetingComplete = 26;
    static constexpr std::uint8_t kResetStart = 27;
    static constexpr std::uint8_t kKill = 28;
};

}  // namespace jelly::protocol
