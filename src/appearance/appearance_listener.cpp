#include "appearance/appearance_listener.h"

#include <string>

#include "appearance/avatar_looks.h"
#include "appearance/player_values.h"
#include "core/known_roles.h"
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
    // A patched client may write itself a role; nothing reads it, and it is counted.
    core::KnownRoles::of(client()).refuseWrittenRole();
    log.warning("Refused the role property player " + std::to_string(player.actorNumber) +
                " wrote: roles come from the referee");
}

}  // namespace jelly::appearance
