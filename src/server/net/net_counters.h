#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace jelly::server::net {

// Why the network layer dropped a message or a connection.
enum class DropReason : std::uint8_t {
    // A message over the size limit.
    Oversized,
    // A message over the client's rate: state is dropped, a reliable message held (and counted in `held`).
    RateLimited,
    // A connection turned away because the server is full.
    ServerFull,
    // A TCP frame of an unknown kind or a zero length.
    BadFrame,
    // A message that a slow TCP reader had no room for.
    SlowReader,
    // A client disconnected for flooding.
    Flooding,
    // A connection closed for saying nothing after it opened, or for silence.
    ConnectTimeout,
    IdleTimeout,
    // A TCP connection whose frame did not complete in time.
    SlowFrame,
    // A connection turned away because its address holds its share of the slots.
    AddressFull,
};

inline constexpr std::size_t kDropReasonCount = static_cast<std::size_t>(DropReason::AddressFull) + 1;

// Short name of a reason for the status line ("rate").
std::string_view dropReasonName(DropReason reason);

// What the network layer did, shared by the UDP and the TCP transport of one server.
struct NetCounters {
    std::uint64_t clients = 0;
    std::uint64_t messagesIn = 0;
    std::uint64_t messagesOut = 0;
    std::uint64_t bytesIn = 0;
    std::uint64_t bytesOut = 0;
    // UDP datagrams, acknowledgements and pings included: how well messages share datagrams.
    std::uint64_t datagramsIn = 0;
    std::uint64_t datagramsOut = 0;
    // Service rounds: each takes in what arrived and sends every client one datagram with what is queued for
    // it.
    std::uint64_t rounds = 0;
    std::array<std::uint64_t, kDropReasonCount> dropped{};
    // Reliable messages held for being over the rate, and those of them served since.
    std::uint64_t held = 0;
    std::uint64_t released = 0;

    void drop(DropReason reason) { ++dropped[static_cast<std::size_t>(reason)]; }
    std::uint64_t droppedOf(DropReason reason) const { return dropped[static_cast<std::size_t>(reason)]; }
};

}  // namespace jelly::server::net
