#pragma once

namespace jelly::engine {
class Client;
}

namespace jelly::kills {

// Fills the match core's kill entries of the client's match hooks: the received shot and kill, the
// round-start cooldown and the avatar's kill trigger area.
void installKillHooks(engine::Client& client);

}  // namespace jelly::kills
