#include "round/role_assigner.h"

#include <optional>
#include <string>
#include <vector>

#include "core/core_tunables.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "core/match_event_hub.h"
#include "core/roles.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"
#include "protocol/view_ids.h"
#include "round/match_manager.h"
#include "round/match_registry.h"
#include "round/round_match_events.h"
#include "round/round_screen_ids.h"

namespace jelly::round {

namespace {

RoleAssigner*& slot(engine::Client& client) {
    return client.state().get<MatchRegistry>().roleAssigner;
}

std::optional<int> roleOf(const realtime::Player* p) {
    if (!p) return std::nullopt;
    return protocol::intProperty(*p, protocol::PlayerKeys::MyRole);
}

// The name labels of an avatar (set up by its name component), coloured whether they are texts or images.
void colourLabel(engine::GameObject& avatar, const char* label, engine::Color c) {
    auto* o = avatar.findChild(label);
    if (!o) return;
    if (auto* t = o->getComponent<engine::Text>()) t->color = engine::Color{c.r, c.g, c.b, t->color.a};
    if (auto* i = o->getComponent<engine::Image>()) i->color = engine::Color{c.r, c.g, c.b, i->color.a};
}

void colourNames(engine::GameObject& avatar, engine::Color c, bool withCapsule) {
    colourLabel(avatar, "nameUI", c);
    colourLabel(avatar, "nameUIDead", c);
    if (withCapsule) colourLabel(avatar, "nameUICapsule", c);
}

void setActiveById(engine::Scene& scene, engine::ObjectId id) {
    if (auto* o = id ? scene.findById(id) : nullptr) o->setActive(true);
}

}  // namespace

void RoleAssigner::awake() {
    registration_.claim(client(), &slot, *this);
}

RoleAssigner* RoleAssigner::of(engine::Client& client) {
    return client.state().get<MatchRegistry>().roleAssigner;
}

MatchManager* RoleAssigner::manager() const {
    return client().state().get<MatchRegistry>().matchManager;
}

void RoleAssigner::dealRoles(int deserters, int detective, int innocents) {
    auto* session = session::GameSession::of(client());
    auto* mgr = manager();
    if (!session || !mgr || !session->network().isReferee()) return;
    auto& net = session->network();

    // The pool in the room's order (ascending player number).
    std::vector<std::int32_t> pool;
    for (const auto* p : net.players()) pool.push_back(p->actorNumber);

    auto avatarOf = [&](std::int32_t actor) -> const session::NetworkView* {
        for (const auto& n : mgr->networkedObjects()) {
            if (n.viewId < protocol::ViewIds::FirstCreated) continue;
            auto* v = session->view(n.viewId);
            if (v && v->creatorActor() == actor && !v->gameObject().isBeingDestroyed()) return v;
        }
        return nullptr;
    };

    const int counts[3] = {deserters, detective, innocents};
    for (int r = 0; r < 3; ++r) {
        int assigned = 0;
        const int bound =
            r == core::Roles::Innocent ? core::CoreTunables::innocentDraw : core::CoreTunables::rareRoleDraw;
        while (assigned < counts[r] && !pool.empty()) {
            // A pool in which nobody has an avatar here would never be drawn from: the draw ends.
            bool anyAvatar = false;
            for (auto actor : pool) anyAvatar = anyAvatar || avatarOf(actor) != nullptr;
            if (!anyAvatar) {
                client().log().warning("Role draw ended: no player left in the pool has an avatar");
                return;
            }
            size_t chosen = pool.size();
            for (size_t k = 0; k < pool.size(); ++k)
                if (client().random().range(0, bound) == 1) {
                    chosen = k;
                    break;
                }
            if (chosen == pool.size()) continue;
            const auto* avatar = avatarOf(pool[chosen]);
            if (!avatar) continue;
            if (avatar->isMine())
                applyRole(r, avatar->viewID());
            else
                core::send(client(), protocol::SetRole{avatar->viewID(), r});
            ++assigned;
            pool.erase(pool.begin() + static_cast<long>(chosen));
        }
    }
}

std::optional<int> RoleAssigner::ownRole() {
    if (!applied_) return std::nullopt;
    // Once seen, the role stays known: a later republish of the avatar's whole table must not hide it.
    if (!confirmed_) {
        auto* session = session::GameSession::of(client());
        confirmed_ = !session || roleOf(session->network().localPlayer()) == applied_;
    }
    if (!confirmed_) return std::nullopt;
    return applied_;
}

void RoleAssigner::applyRole(int role, int viewID) {
    applied_ = role;
    confirmed_ = false;
    if (auto* session = session::GameSession::of(client()))
        session->network().setLocalPlayerProperties(
            {{std::string(protocol::PlayerKeys::MyRole), realtime::Value(role)}});
    setRoleColours(client(), role, viewID);
    auto* data = core::GameData::statics(client()).gameData;
    if (!data) return;
    const auto& ids = client().state().get<RoundScreenIds>();
    if (auto* info = ids.roomInfoButton ? scene().findById(ids.roomInfoButton) : nullptr)
        scene().destroy(*info);
    const auto& s = core::GameData::statics(client());
    if (role == core::Roles::Deserter) {
        setActiveById(scene(), ids.killControl);
        setActiveById(scene(), ids.killCooldownText);
        setActiveById(scene(), ids.useControl);
        setActiveById(scene(), s.hackControl);
    } else if (role == core::Roles::Detective) {
        setActiveById(scene(), ids.scanControl);
        setActiveById(scene(), ids.useControl);
        setActiveById(scene(), s.hackControl);
    } else if (role == core::Roles::Innocent) {
        setActiveById(scene(), ids.useControl);
    }
}

void RoleAssigner::setRoleColours(engine::Client& client, int role, int ViewID) {
    auto* mgr = client.state().get<MatchRegistry>().matchManager;
    auto* session = session::GameSession::of(client);
    if (!mgr || !session) return;
    auto& net = session->network();
    const auto localId = mgr->localViewId();
    if (auto* avatar = mgr->objectOf(ViewID))
        core::MatchEventHub::of<round::AvatarRoleSet>(client).emit(
            {avatar, role, localId && *localId == ViewID});

    const auto mine = roleOf(net.localPlayer());
    for (const auto& n : mgr->networkedObjects()) {
        if (protocol::isSceneViewId(n.viewId) || !n.object) continue;
        auto* view = session->view(n.viewId);
        if (!view) continue;
        const auto d = roleOf(net.player(view->creatorActor()));
        if (!d) continue;
        const bool own = view->isMine();
        if (*d == core::Roles::Innocent) {
            colourNames(*n.object, innocentName, false);
        } else if (*d == core::Roles::Detective) {
            colourNames(*n.object, detectiveName, true);
        } else if (*d == core::Roles::Deserter) {
            if (!own && !mine) continue;
            colourNames(*n.object,
                        own || (mine && *mine == core::Roles::Deserter) ? deserterName : innocentName, true);
        }
    }
}

}  // namespace jelly::round
