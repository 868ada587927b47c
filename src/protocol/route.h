#pragma once

#include <cstdint>

namespace jelly::protocol {

// How a message travels between its sender and its receivers.
enum class Route : std::uint8_t {
    // Straight to the receivers its delivery names; each receiver checks the authority rule itself.
    Direct,
    // To the referee alone, which checks the rule against its own truth and relays it from itself to the
    // others, naming the sender; receivers take the relayed form from the referee only.
    ThroughReferee,
    // As ThroughReferee, but the sender is named (and its avatar sent) only to the members whose player could
    // see the sender's avatar; the others get the action with no sender.
    ThroughRefereeUnsigned,
};

// What the referee asks of a sender beyond the authority rule.
enum class SenderState : std::uint8_t {
    Any,
    // The sender's player is alive on the referee's client.
    Living,
};

}  // namespace jelly::protocol
