#include "protocol/event_codes.h"

#include "protocol/event_code.h"
#include "protocol/event_payloads.h"

namespace jelly::protocol {

namespace {

using A = Authority;
using R = RoleNumbers;

// The row of an event with a struct: its payload kinds and bounds come from the struct's fields.
template <class Event>
constexpr EventCodeInfo row(std::string_view name, bool sent, Authority authority = A::Anyone,
                            std::size_t avatarAt = 0, std::int32_t role = -1) {
    EventCodeInfo e{Event::code, name, sent};
    constexpr auto kinds = payloadKinds<Event>();
    constexpr auto bounds = payloadBounds<Event>();
    static_assert(kinds.size() <= 4, "an event carries at most four values");
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        e.payload[i] = kinds[i];
        e.bounds[i] = bounds[i];
    }
    e.payloadSize = kinds.size();
    e.authority = authority;
    e.avatarAt = avatarAt;
    e.role = role;
    return e;
}

// A code the game knows by name but neither sends nor handles.
constexpr EventCodeInfo unused(std::uint8_t code, std::string_view name) {
    return EventCodeInfo{code, name, false};
}

constexpr std::array kTable = {
    row<StartMatch>("STARTING", true, A::HostOnly),
    // Only the shooter's own client fires its shot, and only a deserter shoots.
    row<Shoot>("SHOOT", true, A::SenderOwnsAvatarWithRole, 0, R::kDeserter),
    unused(EventCode::kColor, "COLOR"),
    row<SetRole>("SET_ROLE", true, A::HostOnly),
    // The caller of a meeting is the sender itself.
    row<CallMeeting>("SOSPECHA", true, A::SenderIsPlayer, 1),
    unused(EventCode::kSendVote, "SEND_VOTE"),
    unused(EventCode::kEndVote, "END_VOTE"),
    // The end of a round is the referee's decision.
    row<RoundWon>("ROUND_WIN", false, A::RefereeOnly),
    row<RoundLost>("ROUND_LOSE", true, A::RefereeOnly),
    unused(EventCode::kGetTasks, "GET_TASKS"),
    row<TaskStepDone>("GET_TASK_COMPLETE", false),
    unused(EventCode::kReloadScene, "RELOAD_SCENE"),
    // A body is reported by the sender's own player.
    row<ReportBody>("REPORT_BODY", true, A::SenderIsPlayer, 0),
    // Only a deserter travels, and only on its own avatar.
    row<DeserterTravel>("TP_ENEMY", true, A::SenderOwnsAvatarWithRole, 0, R::kDeserter),
    unused(EventCode::kDeserterTravelBack, "TP_ENEMY_GET_BACK"),
    // Only a deserter opens the secret door or closes the door traps.
    row<OpenSecretDoor>("OPEN_SECRET_DOOR", true, A::SenderHasRole, 0, R::kDeserter),
    row<CloseDoor>("CLOSE_DOOR", true, A::SenderHasRole, 0, R::kDeserter),
    // Only a deserter sabotages; a repair is anybody's in the room.
    row<SabotageElectricity>("HACK_ELECTRICITY", true, A::SenderHasRole, 0, R::kDeserter),
    row<SabotageTeleport>("HACK_TP", true, A::SenderHasRole, 0, R::kDeserter),
    row<RepairElectricity>("FIX_ELECTRICITY", true, A::SenderInRoom),
    row<RepairTeleport>("FIX_TP", true, A::SenderInRoom),
    row<TeleportLoss>("TP_DEAD", false, A::RefereeOnly),
    // A verdict comes only from the detective's client, whose scanner gave it (the scanned player's
    // presence in the room is checked where the notice is shown).
    row<ScannedDeserter>("IS_DES", true, A::SenderHasRole, 0, R::kDetective),
    row<ScannedInnocent>("IS_INO", true, A::SenderHasRole, 0, R::kDetective),
    row<Reload>("RELOAD", false),
    row<ResetStart>("RESETSTART", true, A::HostOnly),
    // Only the victim's own client decides its death.
    row<Kill>("KILL_ENEMY", true, A::SenderOwnsAvatar, 0),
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
    for (std::size_t i = 0; i < payload.size(); ++i) {
        if (payload[i].type() != info->payload[i]) return false;
        const auto* v = payload[i].get<std::int32_t>();
        if (v && (*v < info->bounds[i].min || *v > info->bounds[i].max)) return false;
    }
    return true;
}

}  // namespace jelly::protocol
