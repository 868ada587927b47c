#pragma once

#include <array>
#include <cstdint>

#include "platform/realtime/message_kind.h"
#include "server/relay_rules.h"

namespace jelly::server {

// What the service dropped, for tests and the server's status line.
struct ServiceCounters {
    // Messages that did not decode or had the wrong shape.
    std::uint64_t malformed = 0;
    // Requests refused by an authority or state check, in total and by request kind.
    std::uint64_t refused = 0;
    std::array<std::uint64_t, realtime::kMessageKindCount> refusedByKind{};
    // Messages relayed to clients (each receiver counts once).
    std::uint64_t delivered = 0;
    // Requests refused for going over one of the service's bounds (counted in `refused` too).
    std::uint64_t overLimit = 0;
    // What all rooms hold now: bytes of properties and kept calls (see storedSize), and kept entries. Both
    // go back to zero when the last room closes.
    std::uint64_t storedBytes = 0;
    std::uint64_t keptEntries = 0;
    // Inactive members that expired.
    std::uint64_t expiredMembers = 0;
    // Requests whose handling failed with an exception (a fault of the service's own): dropped, and every
    // other room and connection served on.
    std::uint64_t failedRequests = 0;
    // Joins and creates sent to another node of the cluster.
    std::uint64_t redirects = 0;
    // Connections refused for speaking another protocol version, and joins refused because the room's owner
    // barred the player (both counted in `refused` too).
    std::uint64_t otherProtocol = 0;
    std::uint64_t barredJoins = 0;

    // Relayed events and calls the service dropped by the relay rules (counted in `refused` too), by reason;
    // and senders disconnected for breaking them more often than any lag explains.
    std::array<std::uint64_t, static_cast<std::size_t>(RelayRefusal::kCount)> relayRefused{};
    std::uint64_t rulebreakersDropped = 0;

    std::uint64_t relayRefusedOf(RelayRefusal why) const {
        return relayRefused[static_cast<std::size_t>(why)];
    }
    std::uint64_t refusedOf(realtime::MessageKind kind) const {
        return refusedByKind[static_cast<std::size_t>(kind)];
    }
};

}  // namespace jelly::server
