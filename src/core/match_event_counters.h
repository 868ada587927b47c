#pragma once

#include <cstdint>

namespace jelly::core {

// What the router did with the broadcast events the client received, and how many it sent, for logs and
// tests.
struct MatchEventCounters {
    std::uint64_t handled = 0;
    // Codes no handler is registered for (other subsystems' codes, the never-sent ones, unknown codes).
    std::uint64_t ignored = 0;
    // Wrong payload shape or values out of range, of events and of remote calls.
    std::uint64_t malformed = 0;
    // Refusals of every rule, and of each rule on its own.
    std::uint64_t refused = 0;
    std::uint64_t refusedNotHost = 0;
    std::uint64_t refusedNotOwner = 0;
    std::uint64_t refusedWrongRole = 0;
    // On the referee: a dead sender, and an action before its cooldown ran out.
    std::uint64_t refusedNotAlive = 0;
    std::uint64_t refusedTooSoon = 0;
    // Senders the referee took out of the room for breaking rules that no lag explains.
    std::uint64_t expelled = 0;
    // Events this client sent, and remote calls it made.
    std::uint64_t sent = 0;
    std::uint64_t callsMade = 0;
};

}  // namespace jelly::core
