#include "core/known_roles.h"

#include "platform/session/game_session.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"

namespace jelly::core {

std::optional<std::int32_t> knownRole(engine::Client& client, std::int32_t actor) {
    auto* session = session::GameSession::of(client);
    const auto* player = session ? session->network().player(actor) : nullptr;
    return player ? protocol::intProperty(*player, protocol::PlayerKeys::MyRole) : std::nullopt;
}

}  // namespace jelly::core
