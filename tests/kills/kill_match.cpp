#include "kill_match.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/avatar_parts.h"
#include "core/event_router.h"
#include "core/game_states.h"
#include "core/layers.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/room_rule_values.h"
#include "kills/bullet_stopper.h"
#include "kills/kill_events.h"
#include "kills/kill_parts.h"
#include "kills/kill_state.h"
#include "kills/kill_templates.h"
#include "kills/player_aim_weapon.h"
#include "platform/engine/animator.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/collider.h"
#include "platform/session/network_view.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"
#include "support/given_roles.h"
#include "support/room_of_players.h"

namespace jelly::kills::testing {

namespace {

using core::AvatarParts;
using engine::GameObject;
using engine::Scene;

constexpr int kGameScene = 2;

// Stands in for the avatar's movement code: the tags it gives, and the replicated position, facing and aim.
class AvatarStub : public engine::Component {
  public:
    // Ownership is known only here, so tag, layer and collider are settled now: the local avatar
    // becomes solid, while remote ones keep the trigger box they were built with.
    void start() override {
        view_ = gameObject().getComponent<session::NetworkView>();
        auto* box = gameObject().getComponent<engine::Collider>();
        if (view_->isMine()) {
            gameObject().setTag("Player");
            if (box) box->setTrigger(false);
            // Publishes the view id as a player property, which is where localViewId() reads it
            // back.
            session::GameSession::of(client())->network().setLocalPlayerProperties(
                {{std::string(protocol::PlayerKeys::ViewID), realtime::Value(view_->viewID())}});
        } else {
            gameObject().setTag("Enemy");
            gameObject().setLayer(core::Layers::BehindFOV);
        }
    }
    // The owner writes its state each frame and other clients copy the latest one, so a position
    // set on a remote copy is overwritten as soon as a state exists.
    void update() override {
        auto* look = gameObject().findChild(std::string(AvatarParts::AnimatorObject));
        auto* weapon = gameObject().getComponentInChildren<PlayerAimWeapon>(true);
        if (view_->isMine()) {
            auto p = gameObject().position();
            // Without a look or a weapon the state falls back to facing 1 and aim 0.
            view_->writeState({p.x, p.y, 0, look ? look->transform().localScale.x : 1.0f,
                               weapon ? weapon->aimRotation() : 0.0f});
        } else if (const auto* s = view_->latestState()) {
            // Until a first state arrives, a remote avatar stays where it was created. Position
            // and facing are applied here, the aim is not.
            gameObject().setPosition(engine::Vec2{s->x, s->y});
            if (look) look->transform().localScale.x = s->facing, look->touchTransform();
        }
    }

  private:
    session::NetworkView* view_ = nullptr;
};

GameObject& buildAvatar(Scene& scene, GameObject* parent) {
    auto& root = scene.createObject("Player", parent);
    root.setLayer(core::Layers::Player);
    root.addComponent<session::NetworkView>();
    root.addComponent<engine::Rigidbody>(engine::Rigidbody::Type::Dynamic);
    // A pass-through box until the avatar knows whether it is the local one, so that a remote avatar created
    // at the origin pushes nobody aside.
    root.addComponent<engine::Collider>(engine::Vec2{0.8f, 0.8f}, engine::Vec2{}, true);
    auto& sprites = scene.createObject(std::string(AvatarParts::Sprites), &root);
    auto& clips = sprites.addComponent<engine::ClipPlayer>();
    // Both clips last 0.4 s and do not loop.
    clips.addClip({std::string(AvatarParts::clipVanish), 0.4, false, {}, {}});
    clips.addClip({std::string(AvatarParts::clipVanishBack), 0.4, false, {}, {}});
    auto& living = scene.createObject(std::string(AvatarParts::AnimatorObject), &sprites);
    living.addComponent<engine::Animator>();
    scene.createObject(std::string(AvatarParts::SpriterObject), &living);
    // The dead look starts hidden beside the living one.
    auto& ghost = scene.createObject(std::string(AvatarParts::AnimatorObject_Dead), &sprites);
    ghost.setActive(false);
    scene.createObject(std::string(AvatarParts::Name), &root);
    scene.createObject("dot", &root);
    installKillParts(root);
    root.addComponent<AvatarStub>();
    return root;
}

void buildGame(Scene& s, TestPlayer& player) {
    auto& wall = s.createObject("Wall");
    wall.setTag("map");
    wall.setLayer(core::Layers::Map);
    wall.setPosition(engine::Vec3{KillMatch::kWallX, 0, 0});
    wall.addComponent<engine::Collider>(engine::Vec2{1, 20});
    wall.addComponent<BulletStopper>();

    auto& holder = s.createObject("SceneSetup");
    holder.setActive(false);
    auto& events = s.createObject("EventSystem", &holder);
    auto& data = events.addComponent<core::GameData>(&player);
    data.darknessCover = s.createObject("DarknessOverlay").id();
    auto& ghostView = s.createObject("FOVDEAD");
    ghostView.setActive(false);
    data.ghostVision = ghostView.id();
    buildKillControls(s, nullptr);
    events.setParent(nullptr);
    s.destroy(holder);
}

}  // namespace

std::optional<int> TestPlayer::localViewId() const {
    const auto* me = session.network().localPlayer();
    if (!me) return std::nullopt;
    // Empty as well until AvatarStub has published the property; the check above covers a client
    // without a local player.
    return protocol::intProperty(*me, protocol::PlayerKeys::ViewID);
}

std::vector<core::NetworkedObject> TestPlayer::networkedObjects() const {
    std::vector<core::NetworkedObject> out;
    // An object known to the network may have no view in the scene yet; such ids are left out, so
    // callers get no null object.
    for (const auto& [id, _] : session.network().objects())
        if (auto* v = session.view(id)) out.push_back({id, &v->gameObject()});
    return out;
}

void TestPlayer::onEvent(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t sender) {
    // Recording comes before the dispatch, so received also holds events that the router then
    // refuses or finds malformed.
    received.push_back({code, payload, sender});
    core::EventRouter::of(session.client()).dispatch(session.client(), code, payload, sender);
}

KillMatch::KillMatch() {
    jelly::test::RoomPlan plan(3, root, "KILLS1");
    plan.firstSeed = 40;
    plan.setUpClient = [this](session::GameSession& s) {
        players.push_back(std::make_unique<TestPlayer>(s));
        TestPlayer& p = *players.back();
        s.network().addListener(p);
        auto& c = s.client();
        c.registerScene(kGameScene, "Game", [&p](Scene& scene) { buildGame(scene, p); });
        c.templates().add("Player", buildAvatar);
        registerKillTemplates(c.templates());
        KillEvents::install(c);
        p.deaths = core::MatchEventHub::of<core::DeathCounted>(c).subscribe(
            [&p](const core::DeathCounted&) { ++p.finalResultChecks; });
    };
    EXPECT_TRUE(jelly::test::fillRoom(net, plan));
    for (int i = 0; i < 3; ++i) {
        auto& s = net.session(static_cast<size_t>(i));
        s.network().setLocalPlayerProperties(
            {{std::string(protocol::PlayerKeys::MyColor), realtime::Value(3 + i)}});
        auto* v = s.instantiate("Player");
        EXPECT_NE(v, nullptr);
        viewIds.push_back(v ? v->viewID() : 0);
        if (v) v->gameObject().setPosition(kStarts[i]);
        core::GameData::statics(s.client()).gameState = core::GameStates::Playing;
    }
    auto everyoneSeesEveryone = [&] {
        for (int v = 0; v < 3; ++v)
            for (int o = 0; o < 3; ++o) {
                auto* a = avatar(v, o);
                if (!a || a->position().xy() != kStarts[o]) return false;
            }
        return true;
    };
    EXPECT_TRUE(net.runUntil(everyoneSeesEveryone, 3));
    jelly::test::giveRoles(net, roles);
}

KillMatch::~KillMatch() {
    // The players are destroyed before net, because members go in reverse order of declaration; a
    // listener left registered would dangle in a session that still exists.
    for (auto& p : players) p->session.network().removeListener(*p);
}

GameObject* KillMatch::avatar(int viewer, int owner) {
    // An owner without a recorded view id gives null, as does an avatar that the viewer does not
    // have; viewer itself must be a valid client.
    if (static_cast<size_t>(owner) >= viewIds.size()) return nullptr;
    auto* v = net.session(static_cast<size_t>(viewer)).view(viewId(owner));
    return v ? &v->gameObject() : nullptr;
}

KillController* KillMatch::controller(int viewer, int owner) {
    auto* a = avatar(viewer, owner);
    return a ? a->getComponent<KillController>() : nullptr;
}

void KillMatch::setRole(int i, std::int32_t role) {
    roles[static_cast<size_t>(i)] = role;
    jelly::test::giveRoles(net, roles);
    frames(10);
}

void KillMatch::showKillControls(int i) {
    auto& scene = client(i).scene();
    for (const auto* name : {"KillButton", "KillTimeText"})
        for (auto* o : scene.objects())
            if (o->name() == name) o->setActive(true);
}

void KillMatch::moveOwnAvatar(int i, engine::Vec2 to) {
    // Works on the owner's own copy, because AvatarStub overwrites the others. The avatar must
    // exist.
    avatar(i, i)->setPosition(to);
}

int KillMatch::receivedCount(int i, std::uint8_t code) const {
    int n = 0;
    // The comparison adds 1 or 0. Events that the router turned down count as well.
    for (const auto& e : players[static_cast<size_t>(i)]->received) n += e.code == code;
    return n;
}

}  // namespace jelly::kills::testing
