#pragma once

#include <cstdint>

namespace jelly::core {

// What the match manager did with the broadcast events it received and sent, for logs and tests.
struct MatchEventCounters {
    std::uint64_t handled = 0;
    // Codes this receiver does not handle (other receivers' codes, the never-sent ones, the service's own).
    std::uint64_t ignored = 0;
    // Wrong payload shape or values out of range.
    std::uint64_t malformed = 0;
    // Host-only events from a member that is not the host, or a role for an avatar of another owner.
    std::uint64_t refused = 0;
    std::uint64_t sent = 0;
};

}  // namespace jelly::core
