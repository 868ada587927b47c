#include "round/role_assigner.h"

#include <optional>
#include <string>
#include <vector>

#include "core/core_tunables.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "core/known_roles.h"
#include "core/match_event_hub.h"
#include "core/roles.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/call_payloads.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "protocol/view_ids.h"
#include "round/match_manager.h"
#include "round/match_registry.h"
#include "round/role_audience.h"
#include "round/round_match_events.h"
#include "round/round_screen_ids.h"

namespace jelly::round {

namespace {

RoleAssigner*& slot(engine::Client& client) {
    return client.state().get<MatchRegistry>().roleAssigner;
}

// The avatar the player created in this scene; nullptr while it has none here.
const session::NetworkView* avatarOf(engine::Client& client, std::int32_t actor) {
    auto* session = session::GameSession::of(client);
    auto* mgr = client.state().get<MatchRegistry>().matchManager;
    if (!session || !mgr) return nullptr;
    for (const auto& n : mgr->networkedObjects()) {
        if (n.viewId < protocol::ViewIds::FirstCreated) continue;
        auto* v = session->view(n.viewId);
        if (v && v->creatorActor() == actor && !v->gameObject().isBeingDestroyed()) return v;
    }
    return nullptr;
}

// Every player in the room, who an ejection or the round's end shows a role to.
std::vector<std::int32_t> everybody(session::GameSession& session) {
    std::vector<std::int32_t> out;
    for (const auto* p : session.network().players()) out.push_back(p->actorNumber);
    return out;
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
    // A new match scene is a new round: nothing learned in the last one holds.
    core::KnownRoles::of(client()).forget();
    auto* view = rolesView();
    if (!view) return;
    auto& router = core::EventRouter::of(client());
    namespace P = protocol;
    router.onCall<P::RoleTold>(client(), *view,
                               [this](const P::RoleTold& c, std::int32_t) { told(c.actor, c.role); });
    router.onCall<P::RoleCountsTold>(client(), *view, [this](const P::RoleCountsTold& c, std::int32_t) {
        core::KnownRoles::of(client()).setCounts({c.deserters, c.detectives, c.innocents});
    });
    routes_.push_back(core::MatchEventHub::of<round::PlayerLeft>(client()).subscribe(
        [this](const round::PlayerLeft& e) { tellCounts(e.actor); }));
}

void RoleAssigner::onDestroy() {
    routes_.clear();
}

session::NetworkView* RoleAssigner::rolesView() const {
    return gameObject().getComponent<session::NetworkView>();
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
    auto& known = core::KnownRoles::of(client());
    known.forget();

    // The pool in the room's order (ascending player number).
    std::vector<std::int32_t> pool;
    for (const auto* p : net.players()) pool.push_back(p->actorNumber);

    const int counts[3] = {deserters, detective, innocents};
    for (int r = 0; r < 3; ++r) {
        int assigned = 0;
        const int bound =
            r == core::Roles::Innocent ? core::CoreTunables::innocentDraw : core::CoreTunables::rareRoleDraw;
        while (assigned < counts[r] && !pool.empty()) {
            // A pool in which nobody has an avatar here would never be drawn from: the draw ends.
            bool anyAvatar = false;
            for (auto actor : pool) anyAvatar = anyAvatar || avatarOf(client(), actor) != nullptr;
            if (!anyAvatar) {
                client().log().warning("Role draw ended: no player left in the pool has an avatar");
                r = 3;
                break;
            }
            size_t chosen = pool.size();
            for (size_t k = 0; k < pool.size(); ++k)
                if (client().random().range(0, bound) == 1) {
                    chosen = k;
                    break;
                }
            if (chosen == pool.size()) continue;
            if (!avatarOf(client(), pool[chosen])) continue;
            known.drew(pool[chosen], r);
            ++assigned;
            pool.erase(pool.begin() + static_cast<long>(chosen));
        }
    }
    // A player the draw never named plays the innocent, as every rule counts it; its client is told nothing
    // and falls back to that role itself.
    for (auto actor : pool) known.drew(actor, core::Roles::Innocent);
    tellDraw();
}

void RoleAssigner::tellDraw() {
    auto* session = session::GameSession::of(client());
    auto* view = rolesView();
    if (!session || !view) return;
    const auto& draw = core::KnownRoles::of(client()).draw();
    auto& router = core::EventRouter::of(client());
    for (const auto& [actor, role] : draw) {
        if (!avatarOf(client(), actor)) continue;  // not drawn for: see dealRoles
        std::vector<std::int32_t> audience;
        for (auto viewer : RoleAudience::of(actor, draw))
            if (session->network().player(viewer)) audience.push_back(viewer);
        if (!audience.empty()) router.callTo(*view, audience, protocol::RoleTold{actor, role});
    }
    tellCounts(0);
}

void RoleAssigner::tellCounts(std::int32_t leaver) {
    auto* session = session::GameSession::of(client());
    auto* view = rolesView();
    if (!session || !view || !session->network().isReferee()) return;
    const auto& draw = core::KnownRoles::of(client()).draw();
    if (draw.empty()) return;
    protocol::RoleCountsTold counts;
    for (const auto& [actor, role] : draw) {
        if (actor == leaver || !session->network().player(actor)) continue;
        if (role == core::Roles::Deserter)
            ++counts.deserters;
        else if (role == core::Roles::Detective)
            ++counts.detectives;
        else
            ++counts.innocents;
    }
    core::EventRouter::of(client()).call(*view, counts);
}

void RoleAssigner::revealToAll(engine::Client& client, std::int32_t actor) {
    auto* session = session::GameSession::of(client);
    auto* assigner = of(client);
    auto* view = assigner ? assigner->rolesView() : nullptr;
    if (!session || !view || !session->network().isReferee()) return;
    const auto role = core::KnownRoles::of(client).draw().find(actor);
    if (role == core::KnownRoles::of(client).draw().end()) return;
    core::EventRouter::of(client).callTo(*view, everybody(*session), protocol::RoleTold{actor, role->second});
}

void RoleAssigner::revealAll(engine::Client& client) {
    auto* session = session::GameSession::of(client);
    if (!session || !session->network().isReferee()) return;
    for (const auto& [actor, role] : core::KnownRoles::of(client).draw())
        if (session->network().player(actor)) revealToAll(client, actor);
}

void RoleAssigner::told(std::int32_t actor, std::int32_t role) {
    core::KnownRoles::of(client()).learn(actor, role);
    const auto* avatar = avatarOf(client(), actor);
    if (!avatar) return;
    auto* session = session::GameSession::of(client());
    const bool mine = session && actor == session->network().localActor();
    // An ejection or the round's end tells this player its own role again: its controls are up already.
    if (mine && applied_ != role)
        applyRole(role, avatar->viewID());
    else
        setRoleColours(client(), role, avatar->viewID());
}

void RoleAssigner::applyRole(int role, int viewID) {
    applied_ = role;
    if (auto* session = session::GameSession::of(client()))
        core::KnownRoles::of(client()).learn(session->network().localActor(), role);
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

    const auto mine = core::knownRole(client, net.localActor());
    for (const auto& n : mgr->networkedObjects()) {
        if (protocol::isSceneViewId(n.viewId) || !n.object) continue;
        auto* view = session->view(n.viewId);
        if (!view) continue;
        const auto d = core::knownRole(client, view->creatorActor());
        // A player whose role this client was not told looks innocent to it, as a hidden deserter must.
        if (!d) {
            if (mine) colourNames(*n.object, innocentName, false);
            continue;
        }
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
