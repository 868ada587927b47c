#include "appearance/appearance_listener.h"

#include "appearance/avatar_looks.h"
#include "appearance/player_values.h"
#include "platform/engine/client.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/player_keys.h"

namespace jelly::appearance {

namespace {

using protocol::PlayerKeys;

bool has(const realtime::Properties& changed, std::string_view key) {
    return changed.count(std::string(key)) != 0;
}

}  // namespace

void AppearanceListener::onEnable() {
    if (auto* s = session::GameSession::of(client()); s && !listening_) {
        s->network().addListener(*this);
        listening_ = true;
    }
}

void AppearanceListener::onDisable() {
    if (auto* s = session::GameSession::of(client()); s && listening_) s->network().removeListener(*this);
    listening_ = false;
}

void AppearanceListener::onPlayerPropertiesChanged(const realtime::Player& player,
                                                   const realtime::Properties& changed) {
    auto* s = session::GameSession::of(client());
    if (!s) return;
    auto& log = client().log();
    if (auto id = PlayerValues::get(player, PlayerKeys::ViewID, log)) {
        auto* v = s->view(*id);
        // A change for an avatar not built here yet is drawn by the avatar itself when it starts.
        if (auto* avatar = v ? v->gameObject().getComponent<AvatarLooks>() : nullptr) {
            if (has(changed, PlayerKeys::MyColor)) avatar->drawColor(player);
            if (has(changed, PlayerKeys::SpawnID)) avatar->settleSpawnSlot(player);
            if (has(changed, PlayerKeys::MyHead)) avatar->drawHead(player);
            if (has(changed, PlayerKeys::MyHat)) avatar->drawHat(player);
        }
    }
    if (!has(changed, PlayerKeys::MyRole)) return;
    auto role = PlayerValues::get(changed, PlayerKeys::MyRole, log);
    if (!role || !onRoleChanged) return;
    for (const auto& [id, object] : s->network().objects()) {
        auto* v = s->view(id);
        if (!v || object.creator != player.actorNumber || !v->gameObject().getComponent<AvatarLooks>())
            continue;
        onRoleChanged(*role, id);
        break;
    }
}

}  // namespace jelly::appearance
