#pragma once

#include <cstddef>

namespace jelly::server {

// What one client may make the service hold or do. Each bound sits below what the codec accepts on the way
// in, so that the service never builds a message its own clients refuse. Values are kept packed, so sizes
// count packed bytes: one value's packed length, and for a table each entry's key, packed value and the
// table's node (see storedSize), which is what it takes in memory. A player of the game holds a few hundred
// bytes and a room a few kilobytes.
struct ServiceLimits {
    // Keys of one player and of one room.
    std::size_t maxPlayerKeys = 32;
    std::size_t maxRoomKeys = 128;
    // One value, one change request, a player's properties together and a room's.
    std::size_t maxValueBytes = 4096;
    std::size_t maxChangeBytes = 8192;
    std::size_t maxPlayerBytes = 2048;
    std::size_t maxRoomBytes = 32 * 1024;
    // Kept calls and created objects a room replays to late joiners, by number and by encoded bytes.
    std::size_t maxKeptCalls = 4096;
    std::size_t maxKeptBytes = 2u << 20;
    // Members of a room, inactive ones included (the codec takes at most 1,024 players in a join answer, and
    // members times player bytes stays well under the 1 MiB message a client accepts); an inactive member
    // leaves for good after this many seconds.
    std::size_t maxMembers = 256;
    double inactiveSeconds = 300.0;
    // Lobby-visible keys a room declares at creation, and the size of each of their values.
    std::size_t maxLobbyKeys = 16;
    std::size_t maxLobbyValueBytes = 320;
    // Distinct lobby-visible keys over all rooms: the columns of the filter's table.
    std::size_t maxLobbyColumns = 512;
    // A room-list filter: its length, its time and its VM steps.
    std::size_t maxFilterLength = 1024;
    double filterSeconds = 0.02;
    long maxFilterSteps = 2'000'000;
    // Expected properties of a random join.
    std::size_t maxExpectedKeys = 16;
    // Encoded bytes of one room-list message, and rooms in one answer.
    std::size_t roomListBytes = 48 * 1024;
    std::size_t maxListedRooms = 2000;
    // Room lists, random joins and creates per client: sustained per second, and the burst above it.
    double expensivePerSecond = 4.0;
    double expensiveBurst = 20.0;
    // Relayed messages a client may send against the relay rules (a forged sender, a host's or referee's
    // code, another's object) before the service disconnects it: no lag makes an honest client send one.
    std::uint32_t maxRuleBreaks = 20;
    // Seconds a connection's token outlives it, so that a client connecting again keeps its public id.
    double tokenSeconds = 600.0;
};

}  // namespace jelly::server
