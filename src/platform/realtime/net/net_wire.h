#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/realtime/transport.h"

namespace jelly::realtime::net {

// ENet channel numbers: operations, events and calls on one reliable channel, state on one unreliable one.
inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kStateChannel = 1;
inline constexpr std::size_t kEnetChannelCount = 2;

// What a TCP frame carries. A frame is a 4-byte big-endian body length, then the body: one kind byte and the
// payload.
enum class FrameKind : std::uint8_t {
    // An encoded message that would travel on the reliable channel.
    Message = 0,
    // An encoded state message (what would travel unreliably over UDP).
    State = 1,
    // The sender ends the connection; the payload is one byte, the wire cause.
    Disconnect = 2,
    // Keeps a quiet connection alive so that both ends can tell a lost peer from an idle one.
    Ping = 3,
};

inline constexpr std::size_t kFrameHeaderBytes = 4;

// Appends one frame to `out`.
void appendFrame(Bytes& out, FrameKind kind, const std::uint8_t* payload, std::size_t size);

// A disconnect cause as it travels (ENet disconnect data, TCP disconnect frame); 0 means "no cause given".
std::uint32_t causeToWire(DisconnectCause cause);
// The cause from its wire number; unknown numbers and 0 give `fallback`.
DisconnectCause causeFromWire(std::uint32_t wire, DisconnectCause fallback);

}  // namespace jelly::realtime::net
