#include "device_match.h"

#include "avatar/pace_check.h"
#include "content/game_scene.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_controls.h"
#include "platform/session/network_view.h"
#include "protocol/player_keys.h"
#include "protocol/player_property.h"
#include "protocol/room_keys.h"
#include "support/given_roles.h"
#include "support/room_of_players.h"
#include "support/round_start.h"
#include "support/run_until.h"

namespace jelly::devices::testing {

int EventTap::count(std::uint8_t code, std::int32_t sender) const {
    int n = 0;
    for (const auto& r : got)
        if (r.code == code && (sender < 0 || r.sender == sender)) ++n;
    return n;
}

void DeviceMatch::SetUp() {
    jelly::test::RoomPlan plan(kPlayers, root_, "DEVICE");
    plan.gameBeforeJoins = false;
    plan.gameSeconds = 5;
    plan.setUpClient = [](session::GameSession& s) {
        ASSERT_EQ(
            content::GameScene::registerFromFile(s.client(), JELLY_ASSETS_DIR "/maps/base.json", nullptr),
            "");
    };
    for (const auto& r : protocol::kRoomSettings)
        plan.options.initialProperties[std::string(r.key)] = realtime::Value(r.defaultValue);
    ASSERT_TRUE(jelly::test::fillRoom(net_, plan));
    auto idsKnown = [&] {
        for (auto* s : net_.sessions())
            for (const auto* p : s->network().players()) {
                const auto id = protocol::intProperty(*p, protocol::PlayerKeys::ViewID);
                if (!id || !s->view(*id)) return false;
            }
        return true;
    };
    ASSERT_TRUE(net_.runUntil(idsKnown, 6));
    net_.frames(60);
    ASSERT_TRUE(jelly::test::startRound(net_));
    net_.frames(10);
    for (int i = 0; i < kPlayers; ++i) {
        const auto* me = net_.session(static_cast<size_t>(i)).network().localPlayer();
        viewIds_.push_back(*protocol::intProperty(*me, protocol::PlayerKeys::ViewID));
    }
    for (int i = 0; i < kPlayers; ++i) setRole(i, i == 0 ? 0 : 2);
    // moveTo sets an avatar where a walk would take it, in one step; the referee's pace check would take that
    // for a teleport, so it is off here (it has tests of its own).
    for (int v = 0; v < kPlayers; ++v)
        for (int o = 0; o < kPlayers; ++o)
            if (auto* check = avatar(v, o) ? avatar(v, o)->getComponent<avatar::PaceCheck>() : nullptr)
                check->setEnabled(false);
    for (auto* s : net_.sessions()) {
        taps_.push_back(std::make_unique<EventTap>());
        s->network().addListener(*taps_.back());
    }
}

void DeviceMatch::TearDown() {
    // Loops over the taps that exist, not over kPlayers, because GoogleTest runs TearDown even
    // when SetUp stopped early. Listeners are raw references and taps_ is destroyed before net_,
    // so they must be detached here.
    for (size_t i = 0; i < taps_.size(); ++i) net_.session(i).network().removeListener(*taps_[i]);
}

engine::Scene& DeviceMatch::scene(int i) {
    return client(i).scene();
}

engine::GameObject* DeviceMatch::avatar(int viewer, int owner) {
    // Null when the viewer has no object for that player, for example before it has spawned there.
    auto* v = net_.session(static_cast<size_t>(viewer)).view(viewId(owner));
    return v ? &v->gameObject() : nullptr;
}

void DeviceMatch::setRole(int i, std::int32_t role) {
    roles_[static_cast<size_t>(i)] = role;
    jelly::test::giveRoles(net_, roles_);
    net_.frames(5);
}

void DeviceMatch::moveTo(int i, engine::Vec2 at) {
    // Only the owner's copy is moved; the other clients must learn the position over the network.
    if (auto* a = avatar(i, i)) a->setPosition(at);
    auto there = [&] {
        for (int v = 0; v < kPlayers; ++v) {
            auto* a = avatar(v, i);
            if (!a) return false;
            const auto p = a->position().xy();
            // Each axis may be off by 0.05, as a replicated position need not match exactly.
            if (std::abs(p.x - at.x) > 0.05f || std::abs(p.y - at.y) > 0.05f) return false;
        }
        return true;
    };
    EXPECT_TRUE(net_.runUntil(there, 2))
        << "player " << i << " did not arrive: seen at " << avatar(0, i)->position().x << ","
        << avatar(0, i)->position().y << " / " << avatar(1, i)->position().x << ","
        << avatar(1, i)->position().y;
    net_.frames(3);
}

void DeviceMatch::pressAction(int i) {
    client(i).input().pressButton("Action");
    // The press needs a frame of its own before the release, or the game would see no press at
    // all.
    net_.frames(1);
    client(i).input().releaseButton("Action");
    // The release frame, then the others' frames that take the broadcast.
    net_.frames(3);
}

bool DeviceMatch::press(int i, const std::string& control) {
    const bool ok = engine::controls::press(scene(i), control);
    // The frame runs even when the press was refused, so time advances equally in both outcomes.
    net_.frames(1);
    return ok;
}

std::vector<engine::GameObject*> DeviceMatch::tagged(int i, const std::string& tag) {
    return scene(i).findAllWithTag(tag);
}

engine::GameObject* DeviceMatch::named(int i, const std::string& name) {
    for (auto* o : scene(i).objects())
        if (o->name() == name && !o->isBeingDestroyed()) return o;
    return nullptr;
}

void DeviceMatch::seconds(double s) {
    jelly::test::runSeconds(net_, s);
}

void DeviceMatch::forge(int i, std::uint8_t code, realtime::ValueArray payload) {
    net_.session(static_cast<size_t>(i)).network().raiseEvent(code, payload);
    net_.frames(3);
}

}  // namespace jelly::devices::testing
