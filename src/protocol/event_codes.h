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
#include "protocol/payload_codec.h"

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
    // Events go to every other member; the referee's messages will come through the same table.
    Delivery delivery = Delivery::All;
    Authority authority = Authority::Anyone;
    // For the avatar rules: which payload value names the avatar, and the role the sender must play.
    std::size_t avatarAt = 0;
    std::int32_t role = -1;
};

// The table of every broadcast event of the match, in code order; the one place codes and names meet.
std::span<const EventCodeInfo> eventCodes();
// The entry for a code as a receiver reads it (26 is kReload); nothing for codes the match does not know.
const EventCodeInfo* findEventCode(std::uint8_t code);
// True when the payload has exactly the kinds the table gives for that code, and each int lies in its
// bounds; unknown codes never match.
bool payloadMatches(std::uint8_t code, const realtime::ValueArray& payload);

}  // namespace jelly::protocol
