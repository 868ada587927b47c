#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/realtime/value.h"
#include "protocol/authority.h"
#include "protocol/delivery.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "protocol/payload_codec.h"
#include "protocol/route.h"

namespace jelly::protocol {

// What one broadcast event carries: its code, its log name, and the kinds of its payload values in order,
// taken from its struct in event_payloads.h.
struct EventCodeInfo {
    std::uint8_t code;
    std::string_view name;
    // Whether this client ever sends it (the others are only understood on receipt, or not at all).
    bool sent;
    std::array<realtime::ValueType, 4> payload{};
    // The bounds of each int payload value.
    std::array<PayloadBounds, 4> bounds{};
    std::size_t payloadSize = 0;
    // Events go to every other member (through the referee for the rows whose route says so).
    Delivery delivery = Delivery::All;
    Authority authority = Authority::Anyone;
    // For the avatar rules: which payload value names the avatar, and the role the sender must play.
    std::size_t avatarAt = 0;
    std::int32_t role = -1;
    // Whether the event goes through the referee, and what the referee asks of its sender there.
    Route route = Route::Direct;
    SenderState senderState = SenderState::Any;
};

// The row of an event with a struct: its payload kinds and bounds come from the struct's fields.
template <class Event>
constexpr EventCodeInfo eventRow(std::string_view name, bool sent, Authority authority = Authority::Anyone,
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

// The row sent to the referee alone, which judges it and relays it (see Route).
constexpr EventCodeInfo throughReferee(EventCodeInfo row, Route route, SenderState state) {
    row.route = route;
    row.senderState = state;
    return row;
}

// A code the game knows by name but neither sends nor handles.
constexpr EventCodeInfo unusedEventRow(std::uint8_t code, std::string_view name) {
    return EventCodeInfo{code, name, false};
}

// The table of every broadcast event of the match, in code order; the one place codes and names meet.
inline constexpr std::array kEventTable = {
    eventRow<StartMatch>("STARTING", true, Authority::HostOnly),
    // Only the shooter's own client fires its shot, and only a deserter shoots.
    throughReferee(
        eventRow<Shoot>("SHOOT", true, Authority::SenderOwnsAvatarWithRole, 0, RoleNumbers::kDeserter),
        Route::ThroughRefereeUnsigned, SenderState::Living),
    unusedEventRow(EventCode::kColor, "COLOR"),
    // Roles no longer travel as an event to everybody: the referee tells each to its audience alone.
    unusedEventRow(EventCode::kSetRole, "SET_ROLE"),
    // The caller of a meeting is the sender itself, alive.
    throughReferee(eventRow<CallMeeting>("SOSPECHA", true, Authority::SenderIsPlayer, 1),
                   Route::ThroughReferee, SenderState::Living),
    unusedEventRow(EventCode::kSendVote, "SEND_VOTE"),
    unusedEventRow(EventCode::kEndVote, "END_VOTE"),
    // The end of a round is the referee's decision.
    eventRow<RoundWon>("ROUND_WIN", false, Authority::RefereeOnly),
    eventRow<RoundLost>("ROUND_LOSE", true, Authority::RefereeOnly),
    unusedEventRow(EventCode::kGetTasks, "GET_TASKS"),
    // Steps are counted by the referee alone.
    eventRow<TaskStepDone>("GET_TASK_COMPLETE", false, Authority::RefereeOnly),
    unusedEventRow(EventCode::kReloadScene, "RELOAD_SCENE"),
    // A body is reported by the sender's own living player.
    throughReferee(eventRow<ReportBody>("REPORT_BODY", true, Authority::SenderIsPlayer, 0),
                   Route::ThroughReferee, SenderState::Living),
    // Only a living deserter travels, and only on its own avatar. Every screen hides the travelling avatar,
    // and every client sees it jump from pad to pad by its position anyway, so the relay names it to all.
    throughReferee(eventRow<DeserterTravel>("TP_ENEMY", true, Authority::SenderOwnsAvatarWithRole, 0,
                                            RoleNumbers::kDeserter),
                   Route::ThroughReferee, SenderState::Living),
    unusedEventRow(EventCode::kDeserterTravelBack, "TP_ENEMY_GET_BACK"),
    // Only a deserter opens the secret door or closes the door traps.
    throughReferee(eventRow<OpenSecretDoor>("OPEN_SECRET_DOOR", true, Authority::SenderHasRole, 0,
                                            RoleNumbers::kDeserter),
                   Route::ThroughRefereeUnsigned, SenderState::Living),
    throughReferee(
        eventRow<CloseDoor>("CLOSE_DOOR", true, Authority::SenderHasRole, 0, RoleNumbers::kDeserter),
        Route::ThroughRefereeUnsigned, SenderState::Living),
    // Only a deserter sabotages; a repair is anybody's in the room.
    throughReferee(eventRow<SabotageElectricity>("HACK_ELECTRICITY", true, Authority::SenderHasRole, 0,
                                                 RoleNumbers::kDeserter),
                   Route::ThroughRefereeUnsigned, SenderState::Living),
    throughReferee(
        eventRow<SabotageTeleport>("HACK_TP", true, Authority::SenderHasRole, 0, RoleNumbers::kDeserter),
        Route::ThroughRefereeUnsigned, SenderState::Living),
    eventRow<RepairElectricity>("FIX_ELECTRICITY", true, Authority::SenderInRoom),
    eventRow<RepairTeleport>("FIX_TP", true, Authority::SenderInRoom),
    eventRow<TeleportLoss>("TP_DEAD", false, Authority::RefereeOnly),
    // A verdict comes only from the referee, who knows the scanned player's role (the scanned player's
    // presence in the room is checked where the notice is shown).
    eventRow<ScannedDeserter>("IS_DES", true, Authority::RefereeOnly),
    eventRow<ScannedInnocent>("IS_INO", true, Authority::RefereeOnly),
    eventRow<Reload>("RELOAD", false),
    eventRow<ResetStart>("RESETSTART", true, Authority::HostOnly),
    // A death is the referee's decision, from its own copy of the shot meeting the victim.
    eventRow<Kill>("KILL_ENEMY", true, Authority::RefereeOnly),
};

constexpr std::span<const EventCodeInfo> eventCodes() {
    return kEventTable;
}

// The entry for a code as a receiver reads it (26 is kReload); nothing for codes the match does not know.
constexpr const EventCodeInfo* findEventCode(std::uint8_t code) {
    for (const auto& e : kEventTable)
        if (e.code == code) return &e;
    return nullptr;
}

// The row of an event's struct; a struct without a row does not compile.
template <class Event>
constexpr const EventCodeInfo& eventRowOf() {
    // Found by index: compilers with the sanitizers will not compare a table address with null at compile
    // time.
    constexpr std::size_t at = [] {
        std::size_t i = 0;
        while (i < kEventTable.size() && kEventTable[i].code != Event::code) ++i;
        return i;
    }();
    static_assert(at < kEventTable.size(), "every event struct has a row in kEventTable");
    return kEventTable[at];
}
// True when the payload has exactly the kinds the table gives for that code, and each int lies in its
// bounds; unknown codes never match.
bool payloadMatches(std::uint8_t code, const realtime::ValueArray& payload);

}  // namespace jelly::protocol
