#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/game_data_statics.h"
#include "core/hack_points.h"
#include "core/sabotage_kind.h"
#include "core/sabotage_names.h"
#include "core/task_catalogue.h"
#include "protocol/event_code.h"

namespace jelly::core {

// One sabotage: every fact the hacking code, the repair mini-games, the tablet and the match log need about
// it, so that none of them keeps its own pair of branches.
struct Sabotage {
    SabotageKind kind;
    // The broadcast events that start it and end it.
    std::uint8_t breakCode;
    std::uint8_t fixCode;
    // What the hack tablet charges for it: a purse holding fewer points than this token stands for cannot
    // pay, and paying spends it as the purse's rule says (the one-point token empties a purse of two too).
    std::string_view price;
    // The task id of its repair point and repair mini-game.
    int repairTask;
    // The client's flag that says it is on.
    bool GameDataStatics::*failing;
    // With an alarm, the innocents have this many seconds to repair it before the round is lost, and the
    // siren sounds meanwhile; 0 for none.
    int alarmSeconds;
    // A meeting ends a sabotage without an event unless it outlasts meetings, when it is shown again after.
    bool outlastsMeeting;
    // Its kind in the match log.
    std::string_view logName;
    // The tag of its repair spot in the map.
    std::string_view repairSpot;
    // The repair pointer's warning object, and its text in English and Spanish; an alarm's text goes on with
    // the seconds left.
    std::string_view warning;
    std::string_view warningEnglish;
    std::string_view warningSpanish;

    bool hasAlarm() const { return alarmSeconds > 0; }
    bool on(const GameDataStatics& s) const { return s.*failing; }

    // The row of a kind.
    static const Sabotage& of(SabotageKind kind);
    // The row whose repair has that task id; nullptr for any other task.
    static const Sabotage* repairedBy(int taskId);
    // Whether any sabotage is on for this client: only one runs at a time.
    static bool anyOn(const GameDataStatics& s);
};

// Every sabotage, in the order of SabotageKind.
inline constexpr std::array<Sabotage, kSabotageKinds> kSabotages = {{
    {.kind = SabotageKind::Lights,
     .breakCode = protocol::EventCode::kSabotageElectricity,
     .fixCode = protocol::EventCode::kRepairElectricity,
     .price = HackPoints::One,
     .repairTask = SpecialTaskIds::ElectricityRepair,
     .failing = &GameDataStatics::electricityFailing,
     .alarmSeconds = 0,
     .outlastsMeeting = true,
     .logName = SabotageNames::lightsLog,
     .repairSpot = SabotageNames::lightsRepairSpot,
     .warning = SabotageNames::lightsWarning,
     .warningEnglish = "LIGHTS OUT! Repair the fuses",
     .warningSpanish = "¡SIN LUZ! Repara los fusibles"},
    {.kind = SabotageKind::TeleportSystem,
     .breakCode = protocol::EventCode::kSabotageTeleport,
     .fixCode = protocol::EventCode::kRepairTeleport,
     .price = HackPoints::Two,
     .repairTask = SpecialTaskIds::TeleportRepair,
     .failing = &GameDataStatics::teleportFailing,
     .alarmSeconds = 45,
     .outlastsMeeting = false,
     .logName = SabotageNames::teleportLog,
     .repairSpot = SabotageNames::teleportRepairSpot,
     .warning = SabotageNames::teleportWarning,
     .warningEnglish = "TELEPORT SYSTEM BROKEN! Repair it: <b>",
     .warningSpanish = "¡TELETRANSPORTE AVERIADO! Repáralo: <b>"},
}};
static_assert(kSabotages[0].kind == SabotageKind::Lights &&
                  kSabotages[1].kind == SabotageKind::TeleportSystem,
              "a kind's value is its row");

inline const Sabotage& Sabotage::of(SabotageKind kind) {
    return kSabotages[static_cast<std::size_t>(kind)];
}

inline const Sabotage* Sabotage::repairedBy(int taskId) {
    for (const auto& row : kSabotages)
        if (row.repairTask == taskId) return &row;
    return nullptr;
}

inline bool Sabotage::anyOn(const GameDataStatics& s) {
    for (const auto& row : kSabotages)
        if (row.on(s)) return true;
    return false;
}

}  // namespace jelly::core
