#include "protocol/event_codes.h"

#include <initializer_list>

#include "protocol/event_code.h"

namespace jelly::protocol {

namespace {

using realtime::ValueType;
constexpr ValueType I = ValueType::Int;
constexpr ValueType B = ValueType::Bool;
using A = Authority;
// The deserter's role number and the role numbers' range ("MyRole").
constexpr std::int32_t kDeserter = 0;
constexpr std::int32_t kDetective = 1;
constexpr ValueRange kRoleRange{1, 0, 2};
// The bullet kinds a shot may carry: the killing one and the game mode's fake one.
constexpr ValueRange kBulletRange{1, 0, 1};

constexpr EventCodeInfo row(std::uint8_t code, std::string_view name, bool sent,
                            std::initializer_list<ValueType> kinds, Authority authority = A::Anyone,
                            std::size_t avatarAt = 0, std::int32_t role = -1,
                            std::optional<ValueRange> range = std::nullopt) {
    EventCodeInfo e{code, name, sent, {}, kinds.size(), authority, avatarAt, role, range};
    std::size_t i = 0;
    for (auto k : kinds) e.payload[i++] = k;
    return e;
}

constexpr std::array kTable = {
    row(EventCode::kStartMatch, "STARTING", true, {}, A::HostOnly),
    // Only the shooter's own client fires its shot, and only a deserter shoots.
    row(EventCode::kShoot, "SHOOT", true, {I, I}, A::SenderOwnsAvatarWithRole, 0, kDeserter, kBulletRange),
    row(EventCode::kColor, "COLOR", false, {}),
    row(EventCode::kSetRole, "SET_ROLE", true, {I, I}, A::HostOnly, 0, -1, kRoleRange),
    // The caller of a meeting is the sender itself.
    row(EventCode::kCallMeeting, "SOSPECHA", true, {I, I, I}, A::SenderIsPlayer, 1),
    row(EventCode::kSendVote, "SEND_VOTE", false, {}),
    row(EventCode::kEndVote, "END_VOTE", false, {}),
    // Only the host decides the end of a round.
    row(EventCode::kRoundWon, "ROUND_WIN", false, {I}, A::HostOnly),
    row(EventCode::kRoundLost, "ROUND_LOSE", true, {B}, A::HostOnly),
    row(EventCode::kGetTasks, "GET_TASKS", false, {}),
    row(EventCode::kTaskStepDone, "GET_TASK_COMPLETE", false, {}),
    row(EventCode::kReloadScene, "RELOAD_SCENE", false, {}),
    // A body is reported by the sender's own player.
    row(EventCode::kReportBody, "REPORT_BODY", true, {I, I}, A::SenderIsPlayer, 0),
    // Only a deserter travels, and only on its own avatar.
    row(EventCode::kDeserterTravel, "TP_ENEMY", true, {I, B, I, I}, A::SenderOwnsAvatarWithRole, 0,
        kDeserter),
    row(EventCode::kDeserterTravelBack, "TP_ENEMY_GET_BACK", false, {}),
    // Only a deserter opens the secret door or closes the door traps.
    row(EventCode::kOpenSecretDoor, "OPEN_SECRET_DOOR", true, {I}, A::SenderHasRole, 0, kDeserter),
    row(EventCode::kCloseDoor, "CLOSE_DOOR", true, {I}, A::SenderHasRole, 0, kDeserter),
    // Only a deserter sabotages; a repair is anybody's in the room.
    row(EventCode::kSabotageElectricity, "HACK_ELECTRICITY", true, {}, A::SenderHasRole, 0, kDeserter),
    row(EventCode::kSabotageTeleport, "HACK_TP", true, {}, A::SenderHasRole, 0, kDeserter),
    row(EventCode::kRepairElectricity, "FIX_ELECTRICITY", true, {}, A::SenderInRoom),
    row(EventCode::kRepairTeleport, "FIX_TP", true, {}, A::SenderInRoom),
    // A loss is the host's decision.
    row(EventCode::kTeleportLoss, "TP_DEAD", false, {}, A::HostOnly),
    // A verdict comes only from the detective's client, whose scanner gave it (the scanned player's
    // presence in the room is checked where the notice is shown).
    row(EventCode::kScannedDeserter, "IS_DES", true, {I}, A::SenderHasRole, 0, kDetective),
    row(EventCode::kScannedInnocent, "IS_INO", true, {I}, A::SenderHasRole, 0, kDetective),
    row(EventCode::kReload, "RELOAD", false, {}),
    row(EventCode::kResetStart, "RESETSTART", true, {}, A::HostOnly),
    // Only the victim's own client decides its death.
    row(EventCode::kKill, "KILL_ENEMY", true, {I, I}, A::SenderOwnsAvatar, 0),
};

}  // namespace

std::span<const EventCodeInfo> eventCodes() {
    return kTable;
}

const EventCodeInfo* findEventCode(std::uint8_t code) {
    for (const auto& e : kTable)
        if (e.code == code) return &e;
    return nullptr;
}

bool payloadMatches(std::uint8_t code, const realtime::ValueArray& payload) {
    const auto* info = findEventCode(code);
    if (!info || info->payloadSize != payload.size()) return false;
    for (size_t i = 0; i < payload.size(); ++i)
        if (payload[i].type() != info->payload[i]) return false;
    if (info->range) {
        const auto* v = payload[info->range->at].get<std::int32_t>();
        if (!v || *v < info->range->min || *v > info->range->max) return false;
    }
    return true;
}

}  // namespace jelly::protocol
