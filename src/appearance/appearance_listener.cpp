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

void ColorsSelection::onEnable() {
    if (auto* s = session::GameSession::of(client()); s && !listening_) {
        s->network().addListener(*this);
        listening_ = true;
    }
}

void ColorsSelection::onDisable() {
    if (auto* s = session::GameSession::of(client()); s && listening_) s->network().removeListener(*this);
    listening_ = false;
}

void ColorsSelection::onPlayerPropertiesChanged(const realtime::Player& player,
                                                const realtime::Properties& changed) {
    auto* s = session::GameSession::of(client());
    if (!s) return;
    auto& log = client().log();
    if (auto id = PlayerValues::get(player, PlayerKeys::ViewID, log)) {
        auto* v = s->view(*id);
        // A change for an avatar not built here yet is drawn by the avatar itself when it starts.
        if (auto* avatar = v ? v->gameObject().getComponent<MyColor>() : nullptr) {
            if (has(changed, PlayerKeys::MyColor)) avatar->SetColor(player);
            if (has(changed, PlayerKeys::SpawnID)) avatar->SetSpawnID(player);
            if (has(changed, PlayerKeys::MyHead)) avatar->SetHead(player);
            if (has(changed, PlayerKeys::MyHat)) avatar->SetHat(player);
        }
    }
    if (!has(changed, PlayerKeys::MyRole)) return;
    auto role = PlayerValues::get(changed, PlayerKeys::MyRole, log);
    if (!role || !MyRoleSetColor) return;
    for (const auto& [id, object] : s->network().objects()) {
        auto* v = s->view(id);
        if (!v || object.creator != player.actorNumber || !v->gameObject().getComponent<MyColor>()) continue;
        MyRoleSetColor(*role, id);
        break;
    }
}

}  // namespace jelly::appearance
