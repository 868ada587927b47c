#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace jelly::engine {
class Client;
}

namespace jelly::core {

// How many players of each role the room has in this round, as the referee counts them (players who left
// are no longer counted). Counts name nobody, so every client gets them.
struct RoleCounts {
    std::int32_t deserters = 0;
    std::int32_t detectives = 0;
    std::int32_t innocents = 0;
};

// The roles this client has learned in this round, kept in its own state: the ones the referee told its
// player (its own, its fellow deserters', the detective's, an ejected player's, every role at the round's
// end), and on the referee's client the whole draw. Nothing here comes from a player property, so a player
// who writes itself a role changes nothing.
class KnownRoles {
  public:
    static KnownRoles& of(engine::Client& client);

    // A new round: everything learned in the last one goes.
    void forget();
    // The referee told this client's player the role of `actor`.
    void learn(std::int32_t actor, std::int32_t role);
    // The referee's own draw gave `actor` this role (only the referee's client records these).
    void drew(std::int32_t actor, std::int32_t role);
    void setCounts(const RoleCounts& counts) { counts_ = counts; }

    std::optional<std::int32_t> told(std::int32_t actor) const;
    std::optional<std::int32_t> drawn(std::int32_t actor) const;
    const std::map<std::int32_t, std::int32_t>& draw() const { return drawn_; }
    const RoleCounts& counts() const { return counts_; }

    // A "MyRole" player property somebody wrote: ignored, and counted here.
    void refuseWrittenRole() { ++refusedWrites_; }
    std::uint64_t refusedWrites() const { return refusedWrites_; }

  private:
    std::map<std::int32_t, std::int32_t> told_;
    std::map<std::int32_t, std::int32_t> drawn_;
    RoleCounts counts_;
    std::uint64_t refusedWrites_ = 0;
};

// The role of a room member's player as this client's player knows it, or nothing while it does not: the
// one place the game asks "what is this player" for what a player may see.
std::optional<std::int32_t> knownRole(engine::Client& client, std::int32_t actor);

// The role the referee drew for the player, for the rules the referee judges; on a client that made no draw
// (a player, or a host that took over the room mid-round) it is what that client was told.
std::optional<std::int32_t> drawnRole(engine::Client& client, std::int32_t actor);

}  // namespace jelly::core
