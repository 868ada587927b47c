#include "core/avatar_directory.h"

#include <string>

#include "core/alive_status.h"
#include "core/known_roles.h"
#include "platform/engine/client.h"
#include "platform/engine/game_object.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/player_keys.h"
#include "protocol/view_ids.h"

namespace jelly::core {

namespace {

std::optional<std::int32_t> intProperty(engine::Client& client, std::int32_t actor, std::string_view key) {
    auto* s = session::GameSession::of(client);
    if (!s) return std::nullopt;
    const auto* player = s->network().player(actor);
    if (!player) return std::nullopt;
    auto it = player->properties.find(std::string(key));
    if (it == player->properties.end()) return std::nullopt;
    const auto* v = it->second.get<std::int32_t>();
    if (!v) return std::nullopt;
    return *v;
}

}  // namespace

session::NetworkView* AvatarDirectory::viewOf(const engine::GameObject& avatar) {
    return avatar.getComponent<session::NetworkView>();
}

std::int32_t AvatarDirectory::viewIdOf(const engine::GameObject& avatar) {
    auto* v = viewOf(avatar);
    return v ? v->viewID() : 0;
}

bool AvatarDirectory::isMine(const engine::GameObject& avatar) {
    auto* v = viewOf(avatar);
    return v == nullptr || v->isMine();
}

engine::GameObject* AvatarDirectory::avatarById(engine::Client& client, std::int32_t viewId) {
    auto* s = session::GameSession::of(client);
    if (!s) return nullptr;
    auto* v = s->view(viewId);
    if (!v || v->gameObject().isBeingDestroyed()) return nullptr;
    return &v->gameObject();
}

std::int32_t AvatarDirectory::playerOf(const engine::GameObject& avatar) {
    auto* v = viewOf(avatar);
    return v ? v->creatorActor() : 0;
}

std::optional<std::int32_t> AvatarDirectory::roleOf(engine::Client& client,
                                                    const engine::GameObject& avatar) {
    return knownRole(client, playerOf(avatar));
}

std::optional<std::int32_t> AvatarDirectory::colourOf(engine::Client& client,
                                                      const engine::GameObject& avatar) {
    return intProperty(client, playerOf(avatar), protocol::PlayerKeys::MyColor);
}

engine::GameObject* AvatarDirectory::avatarOfPlayer(engine::Client& client, std::int32_t actor) {
    auto* s = session::GameSession::of(client);
    if (!s || actor <= 0) return nullptr;
    for (const auto& [id, object] : s->network().objects()) {
        if (protocol::isSceneViewId(id) || object.creator != actor) continue;
        auto* v = s->view(id);
        if (v && !v->gameObject().isBeingDestroyed() && v->gameObject().getComponent<AliveStatus>())
            return &v->gameObject();
    }
    return nullptr;
}

std::optional<bool> AvatarDirectory::playerAlive(engine::Client& client, std::int32_t actor) {
    auto* avatar = avatarOfPlayer(client, actor);
    if (!avatar) return std::nullopt;
    return avatar->getComponent<AliveStatus>()->isPlayerAliveNow();
}

std::optional<std::int32_t> AvatarDirectory::localViewId(engine::Client& client) {
    auto* s = session::GameSession::of(client);
    if (!s) return std::nullopt;
    return intProperty(client, s->network().localActor(), protocol::PlayerKeys::ViewID);
}

}  // namespace jelly::core
