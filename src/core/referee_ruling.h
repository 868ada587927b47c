#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jelly::core {

// The rule a refused message broke; each has its own counter.
enum class RefusalRule : std::uint8_t {
    // Only the host or the referee may send it.
    NotReferee,
    // The sender is not the player or the avatar's owner the message names.
    NotOwner,
    // The sender's player does not play the role the message needs (on the referee, its true role).
    WrongRole,
    // The sender's player is dead (or has no avatar) on the referee.
    NotAlive,
    // Too early: a cooldown on the referee's clock has not run out, with the margin for lag.
    TooSoon,
};

// What the referee rules on one message that goes through it, beside the table's rules.
struct Ruling {
    std::optional<RefusalRule> refused;
    std::string why;
    // For a call delivered to named actors: who gets the relayed call; empty for the row's delivery.
    std::vector<std::int32_t> to;

    static Ruling holds() { return {}; }
    static Ruling refuse(RefusalRule rule, std::string why) { return {rule, std::move(why), {}}; }
};

}  // namespace jelly::core
