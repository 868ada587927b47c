#include "meetings/meeting_lookup.h"

#include <algorithm>

#include "core/avatar_directory.h"
#include "core/known_roles.h"
#include "core/roles.h"
#include "kills/kill_controller.h"
#include "platform/engine/client.h"
#include "platform/engine/game_object.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"
#include "protocol/view_ids.h"

namespace jelly::meetings {

std::int32_t MeetingLookup::localActor(engine::Client& client) {
    auto* s = session::GameSession::of(client);
    return s ? s->network().localActor() : 0;
}

bool MeetingLookup::isReferee(engine::Client& client) {
    auto* s = session::GameSession::of(client);
    return !s || s->network().isReferee();
}

const realtime::Player* MeetingLookup::player(engine::Client& client, std::int32_t actor) {
    auto* s = session::GameSession::of(client);
    return s ? s->network().player(actor) : nullptr;
}

std::vector<const realtime::Player*> MeetingLookup::players(engine::Client& client) {
    auto* s = session::GameSession::of(client);
    return s ? s->network().players() : std::vector<const realtime::Player*>{};
}

std::string MeetingLookup::nickname(engine::Client& client, std::int32_t actor) {
    const auto* p = player(client, actor);
    return p ? p->nickname : std::string();
}

std::optional<int> MeetingLookup::intOf(engine::Client& client, std::int32_t actor, std::string_view key) {
    const auto* p = player(client, actor);
    // An unknown actor gives nullopt rather than 0, so callers can tell a missing player from a
    // real value of 0.
    if (!p) return std::nullopt;
    return protocol::intProperty(*p, key);
}

engine::GameObject* MeetingLookup::avatar(engine::Client& client, std::int32_t viewId) {
    if (protocol::isSceneViewId(viewId)) return nullptr;
    return core::AvatarDirectory::avatarById(client, viewId);
}

engine::GameObject* MeetingLookup::avatarOf(engine::Client& client, std::int32_t actor) {
    const auto id = intOf(client, actor, protocol::PlayerKeys::ViewID);
    return id ? avatar(client, *id) : nullptr;
}

std::int32_t MeetingLookup::viewIdOf(const engine::GameObject& avatar) {
    return core::AvatarDirectory::viewIdOf(avatar);
}

std::int32_t MeetingLookup::actorOf(const engine::GameObject& avatar) {
    return core::AvatarDirectory::playerOf(avatar);
}

engine::GameObject* MeetingLookup::localAvatar(engine::Client& client) {
    const auto id = core::AvatarDirectory::localViewId(client);
    return id ? avatar(client, *id) : nullptr;
}

bool MeetingLookup::alive(const engine::GameObject& avatar) {
    const auto* c = avatar.getComponent<kills::KillController>();
    // An object without a KillController counts as alive; avatars() leaves such objects out, so
    // the counts below do not rest on this default.
    return !c || c->isPlayerAlive;
}

std::vector<engine::GameObject*> MeetingLookup::avatars(engine::Client& client) {
    std::vector<engine::GameObject*> out;
    auto* s = session::GameSession::of(client);
    if (!s) return out;
    for (const auto& [id, obj] : s->network().objects()) {
        if (protocol::isSceneViewId(id)) continue;
        auto* v = s->view(id);
        // An id can be listed while its view is missing or its object is being destroyed; both
        // cases are skipped before the object is used.
        if (!v || v->gameObject().isBeingDestroyed()) continue;
        if (v->gameObject().getComponent<kills::KillController>()) out.push_back(&v->gameObject());
    }
    return out;
}

int MeetingLookup::livingAvatars(engine::Client& client) {
    int n = 0;
    for (auto* a : avatars(client))
        if (alive(*a)) ++n;
    return n;
}

int MeetingLookup::livingDeserters(engine::Client& client) {
    // The referee counts the deserters in the room; the dead ones among them are the ejected ones, whose
    // roles their ejection showed everybody.
    int n = core::KnownRoles::of(client).counts().deserters;
    for (auto* a : avatars(client))
        if (!alive(*a) && core::knownRole(client, actorOf(*a)) == core::Roles::Deserter) --n;
    return std::max(n, 0);
}

bool MeetingLookup::spanish(engine::Client& client) {
    return client.localization().selected() == 1;
}

}  // namespace jelly::meetings
