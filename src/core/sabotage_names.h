#pragma once

#include <string_view>

namespace jelly::core {

// Names that the sabotage table holds and other subsystems share: the match log's kinds, the repair spots'
// tags in the map, the repair pointer's warning objects and the round end's reason for a lost alarm.
struct SabotageNames {
    static constexpr std::string_view lightsLog = "electricity";
    static constexpr std::string_view teleportLog = "teleport";
    static constexpr std::string_view lightsRepairSpot = "Fusibles";
    static constexpr std::string_view teleportRepairSpot = "tptask";
    static constexpr std::string_view lightsWarning = "TextElect";
    static constexpr std::string_view teleportWarning = "TextTP";
    static constexpr std::string_view alarmLoss = "teleport_alarm";
};

}  // namespace jelly::core
