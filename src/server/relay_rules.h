#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace jelly::server {

// What the service itself checks of a relayed event or remote call before it passes it on. The service
// knows nothing of the game; whoever runs it fills the table from the game's protocol tables, so that traffic
// no honest client sends never reaches the other members.
struct RelayRule {
    enum class Kind : std::uint8_t {
        // Anybody in the room (the rules of the game itself are the referee's to judge).
        Anyone,
        // The room's host (its owner) or its referee.
        HostOnly,
        // The room's referee alone.
        RefereeOnly,
        // Value `at` of the payload or arguments is the sender's own actor number.
        SenderIsActorAt,
        // Value `at` names a networked object the sender owns.
        SenderOwnsObjectAt,
    };
    Kind kind = Kind::Anyone;
    std::size_t at = 0;
};

// The reasons the service refuses relayed traffic, counted apart in the status line.
enum class RelayRefusal : std::uint8_t { NotHost, NotReferee, ForgedSender, NotOwner, kCount };

struct RelayRules {
    // By event code.
    std::array<RelayRule, 256> events{};
    // By remote-call name; a name missing here is anybody's.
    std::unordered_map<std::string, RelayRule> calls;
};

}  // namespace jelly::server
