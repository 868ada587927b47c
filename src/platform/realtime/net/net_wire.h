#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/realtime/transport.h"

namespace jelly::realtime::net {

// ENet channel numbers: operations, events and calls on one reliable channel, state on one unreliable one.
inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kStateChannel = 1;
// The same two ways of travel for bundles: one ENet packet holding every message of a service round to one
// client (each message a length, then its bytes), so that the server pays ENet's per-packet work once per
// client and round instead of once per message. The service uses them only towards clients that opened all
// four channels.
inline constexpr std::uint8_t kReliableBundleChannel = 2;
inline constexpr std::uint8_t kStateBundleChannel = 3;
inline constexpr std::size_t kEnetChannelCount = 4;
// A bundle is closed once it holds this many bytes, so that it fits one datagram and ENet need not fragment
// it.
inline constexpr std::size_t kBundleBytes = 1200;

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

// Appends one message to a bundle.
void appendBundled(Bytes& bundle, const std::uint8_t* message, std::size_t size);
// Takes the next message of a bundle from [at, end) and moves `at` past it; false at the end or when the rest
// is not a well-formed message (a length of 0 or past the end).
bool nextBundled(const std::uint8_t*& at, const std::uint8_t* end, const std::uint8_t*& message,
                 std::size_t& size);

// A disconnect cause as it travels (ENet disconnect data, TCP disconnect frame); 0 means "no cause given".
std::uint32_t causeToWire(DisconnectCause cause);
// The cause from its wire number; unknown numbers and 0 give `fallback`.
DisconnectCause causeFromWire(std::uint32_t wire, DisconnectCause fallback);

}  // namespace jelly::realtime::net
