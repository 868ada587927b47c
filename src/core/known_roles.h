#pragma once

#include <cstdint>
#include <optional>

namespace jelly::engine {
class Client;
}

namespace jelly::core {

// The role of a room member's player as this client knows it, or nothing while it does not: the one place
// the game asks "what is this player" (the referee knows every role; a player only the ones it may see).
std::optional<std::int32_t> knownRole(engine::Client& client, std::int32_t actor);

}  // namespace jelly::core
