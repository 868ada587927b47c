#include "kill_match.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "appearance/color_presets.h"
#include "appearance/sprite_group_tint.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/room_rule_values.h"
#include "kills/body_found.h"
#include "kills/kill_match_events.h"
#include "kills/kill_state.h"
#include "kills/projectile.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "protocol/event_code.h"

namespace jelly::kills::testing {
namespace {

using protocol::EventCode;

class KillMatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            killState(m.client(i)).cooldownLeft = 0;
            m.client(i).state().get<core::RoomRuleValues>().ruleValues["rechargetime"] = 20;
        }
        m.showKillControls(0);
    }
    // Presses and releases the kill button on client i.
    void pressKill(int i) {
        m.client(i).input().pressButton("KillButton");
        m.frames(1);
        m.client(i).input().releaseButton("KillButton");
        m.frames(1);
    }
    std::vector<engine::GameObject*> named(int i, const std::string& name) {
        std::vector<engine::GameObject*> out;
        for (auto* o : m.client(i).scene().objects())
            if (o->name() == name && !o->isBeingDestroyed()) out.push_back(o);
        return out;
    }
    int shootsSeen() { return m.receivedCount(1, EventCode::kShoot) + m.receivedCount(2, EventCode::kShoot); }

    KillMatch m;
};

TEST_F(KillMatchTest, NothingIsFiredWhileAGuardHolds) {
    struct Case {
        const char* what;
        std::function<void(KillMatch&)> set;
        std::function<void(KillMatch&)> undo;
    };
    auto screen = [](const char* tag) {
        return Case{tag,
                    [tag](KillMatch& k) {
                        k.client(0).scene().createObject(std::string("screen_") + tag).setTag(tag);
                    },
                    [tag](KillMatch& k) {
                        for (auto* o : k.client(0).scene().findAllWithTag(tag))
                            k.client(0).scene().destroy(*o);
                    }};
    };
    std::vector<Case> cases = {
        screen("Task"),
        screen("Kill"),
        screen("Vote_UI"),
        screen("Vote_TPS"),
        screen("Chat"),
        screen("TP_UI"),
        screen("Starting"),
        {"meeting alert",
         [](KillMatch& k) { core::GameData::statics(k.client(0)).gameState = core::GameStates::Meeting; },
         [](KillMatch& k) { core::GameData::statics(k.client(0)).gameState = core::GameStates::Playing; }},
        {"cooldown running", [](KillMatch& k) { killState(k.client(0)).cooldownLeft = 1; },
         [](KillMatch& k) { killState(k.client(0)).cooldownLeft = 0; }},
        {"button hidden", [](KillMatch& k) { k.client(0).scene().find("KillButton")->setActive(false); },
         [](KillMatch& k) { k.showKillControls(0); }},
        {"shooter dead", [](KillMatch& k) { k.controller(0, 0)->isPlayerAlive = false; },
         [](KillMatch& k) { k.controller(0, 0)->isPlayerAlive = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set(m);
        m.frames(1);
        const int before = killState(m.client(0)).cooldownLeft;
        pressKill(0);
        m.client(0).input().pressKey(engine::Key::Space);
        m.frames(1);
        m.client(0).input().releaseKey(engine::Key::Space);
        m.frames(10);
        EXPECT_EQ(shootsSeen(), 0);
        EXPECT_TRUE(named(0, "Bullet").empty());
        EXPECT_EQ(killState(m.client(0)).cooldownLeft, before);
        c.undo(m);
        m.frames(1);
    }
    // With every guard lifted the same press fires.
    pressKill(0);
    m.frames(10);
    EXPECT_EQ(shootsSeen(), 2);
}

TEST_F(KillMatchTest, OneShotSendsOneShootAndStartsTheCooldown) {
    m.client(0).input().pressButton("KillButton");
    m.frames(30);  // held down for half a second
    m.client(0).input().releaseButton("KillButton");
    m.frames(10);
    ASSERT_EQ(m.receivedCount(1, EventCode::kShoot), 1);
    EXPECT_EQ(m.receivedCount(2, EventCode::kShoot), 1);
    const auto& shoot = m.player(1).received.front();
    // The shooter is the room's referee: its shot leaves judged, naming the shooter last.
    EXPECT_EQ(shoot.payload, (realtime::ValueArray{realtime::Value(m.viewId(0)), realtime::Value(0),
                                                   realtime::Value(m.actor(0))}));
    EXPECT_EQ(shoot.sender, m.actor(0));
    EXPECT_EQ(killState(m.client(0)).cooldownLeft, 20);
    EXPECT_FALSE(m.client(0).scene().find("KillButton")->getComponent<engine::Button>()->interactable);
}

TEST_F(KillMatchTest, TheRefereeTakesAShotOnlyOnceTheShootersCooldownRanOutOnItsOwnClock) {
    // Client 0 shoots and is the room's referee: it judges its own shots as anybody's.
    const auto& referee = core::EventRouter::of(m.client(0));
    pressKill(0);
    m.frames(10);
    ASSERT_EQ(shootsSeen(), 2);
    // A patched client clears its own count at once; the referee's clock still holds the weapon.
    m.seconds(5);
    killState(m.client(0)).cooldownLeft = 0;
    pressKill(0);
    m.frames(10);
    EXPECT_EQ(shootsSeen(), 2);
    EXPECT_EQ(referee.counters().refusedTooSoon, 1u);
    // Less than the margin for lag before the 20 s run out, the shot holds.
    m.seconds(13.5);
    killState(m.client(0)).cooldownLeft = 0;
    pressKill(0);
    m.frames(10);
    EXPECT_EQ(shootsSeen(), 4);
    EXPECT_EQ(referee.counters().refusedTooSoon, 1u);
}

// Client 0 is the room's host, so the referee: its copy of the shot meets the victim and it says the kill.
TEST_F(KillMatchTest, AnInnocentHitDiesOnEveryClientAndLeavesItsBodyAtTheSpot) {
    pressKill(0);
    ASSERT_TRUE(m.net.runUntil([&] { return m.controller(0, 1)->isDying; }, 1));
    ASSERT_TRUE(
        m.net.runUntil([&] { return m.controller(1, 1)->isDying && m.controller(2, 1)->isDying; }, 1));
    // The victim walks off as a ghost; the body must stay where the shot landed.
    m.moveOwnAvatar(1, {3, -6});

    m.frames(10);
    EXPECT_EQ(m.receivedCount(0, EventCode::kKill), 0) << "the referee decided it and hears no broadcast";
    for (int i : {1, 2}) {
        ASSERT_EQ(m.receivedCount(i, EventCode::kKill), 1);
        const auto* kill = &m.player(i).received.back();
        for (const auto& e : m.player(i).received)
            if (e.code == EventCode::kKill) kill = &e;
        EXPECT_EQ(kill->payload,
                  (realtime::ValueArray{realtime::Value(m.viewId(1)), realtime::Value(m.viewId(0))}));
        EXPECT_EQ(kill->sender, m.actor(0));
    }
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(m.controller(v, 1)->isPlayerAlive) << "still alive while dying";
        auto* look = m.avatar(v, 1)->findChild("AnimatorObject");
        EXPECT_TRUE(look->getComponent<engine::Animator>()->getBool("Dead"));
        EXPECT_EQ(m.avatar(v, 1)->tag(), v == 1 ? "Player" : "Dead");
        EXPECT_EQ(m.player(v).finalResultChecks, 0);
    }
    EXPECT_TRUE(m.client(1).scene().find("FOVDEAD") != nullptr);
    EXPECT_TRUE(m.avatar(1, 1)->getComponent<engine::Collider>()->isTrigger());

    m.seconds(4.3);
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        EXPECT_FALSE(m.controller(v, 1)->isPlayerAlive);
        EXPECT_TRUE(m.controller(v, 0)->isPlayerAlive);
        auto bodies = named(v, "Gelatina");
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_NEAR(bodies[0]->position().x, 3, 0.01);
        EXPECT_NEAR(bodies[0]->position().y, 0, 0.01);
        EXPECT_EQ(bodies[0]->getComponent<BodyFound>()->player, m.actor(1));
        // The victim's colour number is 4: the jelly on the plate carries preset 4.
        auto* jelly = bodies[0]->findChild("plato")->findChild("gelatina")->findChild("gelatina");
        const auto& preset = appearance::ColorPresets::defaults()[3];
        const auto* tint = jelly->getComponent<appearance::SpriteGroupTint>()->matrix();
        EXPECT_FLOAT_EQ(tint->lightness, preset.lightness);
        EXPECT_FLOAT_EQ(tint->saturation, preset.saturation);
        EXPECT_EQ(m.player(v).finalResultChecks, 1);
    }
}

// What each client's match events said of the shot and the kill, and when each counted the victim dead.
TEST_F(KillMatchTest, TheMatchEventsTellTheShotTheKillAndTheDeathOnEveryClient) {
    struct Seen {
        std::vector<std::int32_t> shooters;
        std::vector<std::pair<std::int32_t, std::int32_t>> kills;
        std::vector<std::pair<std::int32_t, double>> deaths;
    };
    Seen seen[3];
    std::vector<core::Subscription> held;
    for (int i = 0; i < 3; ++i) {
        auto& c = m.client(i);
        held.push_back(
            core::MatchEventHub::of<kills::ShotFired>(m.client(i))
                .subscribe([&, i](const kills::ShotFired& e) { seen[i].shooters.push_back(e.shooter); }));
        held.push_back(core::MatchEventHub::of<kills::PlayerKilled>(m.client(i))
                           .subscribe([&, i](const kills::PlayerKilled& e) {
                               seen[i].kills.emplace_back(e.victim, e.shooter);
                           }));
        held.push_back(core::MatchEventHub::of<core::DeathCounted>(m.client(i))
                           .subscribe([&, i](const core::DeathCounted& e) {
                               seen[i].deaths.emplace_back(e.actor, c.clock().time());
                           }));
    }
    pressKill(0);
    ASSERT_TRUE(m.net.runUntil([&] { return m.controller(0, 1)->isDying; }, 1));
    const double hitAt = m.client(0).clock().time();
    m.frames(10);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].shooters, std::vector<std::int32_t>{m.actor(0)})
            << "the shooter's own client included";
        // The referee tells the kill when it decides it, every other client (the victim's too) on its word.
        EXPECT_EQ(seen[i].kills,
                  (std::vector<std::pair<std::int32_t, std::int32_t>>{{m.actor(1), m.actor(0)}}));
        EXPECT_TRUE(seen[i].deaths.empty()) << "a dying player is not counted dead yet";
    }
    m.seconds(4.3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(seen[i].deaths.size(), 1u) << "every client counts the death once, the victim's own too";
        EXPECT_EQ(seen[i].deaths[0].first, m.actor(1));
        EXPECT_GE(seen[i].deaths[0].second - hitAt, 4.2 - 0.02);
    }
}

// Once the round is over (or before it starts) nothing is decided: not the hit, not the kill broadcast, not
// the death that a dying avatar would have counted.
TEST_F(KillMatchTest, NoHitKillOrDeathIsDecidedOutsideTheRound) {
    struct Case {
        const char* name;
        int state;
        bool endsDuringTheDeath;  // false: the round is over before the shot lands
    };
    for (const Case c : {Case{"over while the shot flies", core::GameStates::RoundOver, false},
                         Case{"waiting while the shot flies", core::GameStates::Waiting, false},
                         Case{"over during the death", core::GameStates::RoundOver, true}}) {
        SCOPED_TRACE(c.name);
        KillMatch k;
        for (int i = 0; i < 3; ++i) {
            killState(k.client(i)).cooldownLeft = 0;
            k.client(i).state().get<core::RoomRuleValues>().ruleValues["rechargetime"] = 20;
        }
        k.showKillControls(0);
        int deaths = 0;
        std::vector<core::Subscription> held;
        for (int i = 0; i < 3; ++i)
            held.push_back(core::MatchEventHub::of<core::DeathCounted>(k.client(i))
                               .subscribe([&deaths](const core::DeathCounted&) { ++deaths; }));
        auto endRound = [&] {
            for (int i = 0; i < 3; ++i) core::GameData::statics(k.client(i)).gameState = c.state;
        };
        k.client(0).input().pressButton("KillButton");
        k.frames(1);
        k.client(0).input().releaseButton("KillButton");
        // The shot is fired and flies on; the referee (client 0) decides nothing of it.
        if (!c.endsDuringTheDeath) endRound();
        if (c.endsDuringTheDeath) {
            ASSERT_TRUE(k.net.runUntil([&] { return k.controller(1, 1)->isDying; }, 1));
            endRound();
        } else {
            k.frames(60);
            EXPECT_FALSE(k.controller(1, 1)->isDying);
            for (int i = 0; i < 3; ++i) EXPECT_EQ(k.receivedCount(i, EventCode::kKill), 0);
        }
        k.seconds(4.3);
        EXPECT_EQ(deaths, 0);
        for (int v = 0; v < 3; ++v) EXPECT_TRUE(k.controller(v, 1)->isPlayerAlive);
    }
}

// A patched victim's client that lets no bullet touch its avatar, and says nothing, dies all the same: the
// referee's copy of the shot met it.
TEST_F(KillMatchTest, AVictimWhoseOwnCopyIsNeverHitStillDies) {
    m.avatar(1, 1)->getComponent<engine::Collider>()->setEnabled(false);
    pressKill(0);
    ASSERT_TRUE(m.net.runUntil([&] { return m.controller(1, 1)->isDying; }, 1));
    m.seconds(4.3);
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        EXPECT_FALSE(m.controller(v, 1)->isPlayerAlive);
        EXPECT_EQ(m.player(v).finalResultChecks, 1);
    }
}

// A shot that meets nobody on the referee kills nobody, on any client.
TEST_F(KillMatchTest, AShotThatMissesKillsNobody) {
    m.client(0).input().setStick("right", {0, -1});
    m.frames(10);
    pressKill(0);
    m.seconds(5);
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(m.receivedCount(v, EventCode::kKill), 0);
        for (int o : {1, 2}) EXPECT_TRUE(m.controller(v, o)->isPlayerAlive && !m.controller(v, o)->isDying);
        EXPECT_EQ(m.player(v).finalResultChecks, 0);
    }
}

TEST_F(KillMatchTest, ADeserterHitDoesNotDie) {
    m.setRole(1, 0);
    pressKill(0);
    m.frames(30);
    EXPECT_TRUE(m.client(0).log().contains("character.MyRole: 0")) << "the referee judged the hit";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.receivedCount(i, EventCode::kKill), 0);
    m.seconds(5);
    for (int v = 0; v < 3; ++v) EXPECT_TRUE(m.controller(v, 1)->isPlayerAlive);
    EXPECT_TRUE(named(1, "Gelatina").empty());
}

TEST_F(KillMatchTest, TheRoundStartCooldownHoldsTheTriggerBack) {
    // The start of the round sets the full kill time, and the label counts it down.
    killState(m.client(0)).cooldownLeft = 20;
    m.seconds(10);
    m.client(0).input().pressKey(engine::Key::Space);
    m.frames(1);
    m.client(0).input().releaseKey(engine::Key::Space);
    m.frames(5);
    EXPECT_EQ(shootsSeen(), 0);
    m.seconds(11.5);
    EXPECT_LE(killState(m.client(0)).cooldownLeft, 0);
    m.client(0).input().pressKey(engine::Key::Space);
    m.frames(1);
    m.client(0).input().releaseKey(engine::Key::Space);
    m.frames(5);
    EXPECT_EQ(shootsSeen(), 2) << "a released Space key fires like the button";
}

TEST_F(KillMatchTest, ABulletPassesADeadAvatarAndBurstsOnTheWall) {
    pressKill(0);
    m.seconds(4.5);
    ASSERT_FALSE(m.controller(0, 1)->isPlayerAlive);
    m.moveOwnAvatar(1, {3, 0});  // the ghost stands in the line of fire
    m.frames(10);
    // The cooldown is over on the shooter's client and on the referee's (the shooter's own here).
    killState(m.client(0)).cooldownLeft = 0;
    killState(m.client(0)).nextShotOf.clear();
    for (int i = 0; i < 3; ++i) m.client(i).log().clear();
    pressKill(0);
    m.frames(40);
    for (int v : {0, 2}) {
        SCOPED_TRACE(v);
        auto puffs = named(v, "BulletPoof");
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_NEAR(puffs[0]->position().x, KillMatch::kWallX - 0.5f, 0.5f);
        EXPECT_FALSE(m.client(v).log().contains("character.MyRole"));
    }
    EXPECT_FALSE(m.client(0).log().contains("KILLING"));
    EXPECT_EQ(m.receivedCount(1, EventCode::kKill), 1) << "no second death";
}

TEST_F(KillMatchTest, AimingLeftTurnsTheAvatarAndTheShotFliesLeft) {
    auto* weapon = m.avatar(0, 0)->findChild("Weapon");
    auto* look = m.avatar(0, 0)->findChild("AnimatorObject");
    m.client(0).input().setStick("right", {0.05f, 0.08f});
    m.frames(2);
    EXPECT_FLOAT_EQ(weapon->rotationZ(), 0);
    EXPECT_GT(look->transform().localScale.x, 0);

    m.client(0).input().setStick("right", {-1, 0});
    m.frames(2);
    EXPECT_LT(look->transform().localScale.x, 0);
    EXPECT_NEAR(std::fmod(weapon->rotationZ(), 360.0f), 0, 0.01);
    EXPECT_NEAR(weapon->rotationZ(), 360, 0.01);
    m.frames(10);  // the others see the turn

    pressKill(0);
    m.frames(8);
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE(v);
        auto shots = named(v, "Bullet");
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_LT(shots[0]->position().x, -0.8f);
        EXPECT_NEAR(shots[0]->position().y, 0, 0.05);
    }
    EXPECT_EQ(m.receivedCount(1, EventCode::kKill) + m.receivedCount(0, EventCode::kKill), 0);
}

TEST_F(KillMatchTest, AWeaponMovedToTheOwnAvatarAimsWithTheOwnStick) {
    auto* own = m.avatar(0, 0)->findChild("Weapon");
    // Client 0's copy of player 1's weapon, which until now has followed a remote avatar.
    auto* moved = m.avatar(0, 1)->findChild("Weapon");
    m.frames(2);  // the moved weapon has followed its first avatar's replicated aim
    moved->setParent(m.avatar(0, 0), false);
    m.client(0).input().setStick("right", {0, 1});
    m.frames(2);
    // Stick up means 90 degrees. The moved weapon matches only if it takes its aim from the avatar
    // it now hangs under, not from the one it started on.
    EXPECT_NEAR(own->rotationZ(), 90, 0.01);
    EXPECT_NEAR(moved->rotationZ(), own->rotationZ(), 0.01);
}

TEST_F(KillMatchTest, KillBroadcastsFromTheWrongSenderOrMalformedAreDropped) {
    using realtime::Value;
    struct Case {
        const char* what;
        int sender;
        std::uint8_t code;
        std::function<realtime::ValueArray(KillMatch&)> payload;
        bool malformed;
    };
    std::vector<Case> cases = {
        {"kill said by the victim's own client", 1, EventCode::kKill,
         [](KillMatch& k) {
             return realtime::ValueArray{Value(k.viewId(1)), Value(k.viewId(0))};
         },
         false},
        {"kill said by another player", 2, EventCode::kKill,
         [](KillMatch& k) {
             return realtime::ValueArray{Value(k.viewId(1)), Value(k.viewId(0))};
         },
         false},
        {"shot for another's avatar", 2, EventCode::kShoot,
         [](KillMatch& k) {
             return realtime::ValueArray{Value(k.viewId(0)), Value(0)};
         },
         false},
        {"shot by an innocent", 2, EventCode::kShoot,
         [](KillMatch& k) {
             return realtime::ValueArray{Value(k.viewId(2)), Value(0)};
         },
         false},
        {"kill with a float id", 1, EventCode::kKill,
         [](KillMatch& k) {
             return realtime::ValueArray{Value(static_cast<float>(k.viewId(1))), Value(k.viewId(0))};
         },
         true},
        {"short shot", 0, EventCode::kShoot,
         [](KillMatch& k) { return realtime::ValueArray{Value(k.viewId(0))}; }, true},
        {"shot of an unknown type", 0, EventCode::kShoot,
         [](KillMatch& k) {
             return realtime::ValueArray{Value(k.viewId(0)), Value(7)};
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint64_t dropped[3], malformed[3];
        for (int i = 0; i < 3; ++i)
            dropped[i] = core::EventRouter::of(m.client(i)).counters().refused,
            malformed[i] = core::EventRouter::of(m.client(i)).counters().malformed;
        m.net.session(static_cast<size_t>(c.sender)).network().raiseEvent(c.code, c.payload(m));
        m.frames(40);
        for (int i = 0; i < 3; ++i) {
            if (i == c.sender) continue;
            // A shooter's role is known to the referee (the host, client 0) alone; the other players'
            // clients leave that rule to the referee's relay of the shots.
            if (std::string_view(c.what) == "shot by an innocent" && i != 0) continue;
            EXPECT_TRUE(named(i, "Bullet").empty());
            EXPECT_FALSE(m.controller(i, 1)->isDying);
            const auto& s = core::EventRouter::of(m.client(i)).counters();
            EXPECT_EQ(c.malformed ? s.malformed - malformed[i] : s.refused - dropped[i], 1u);
        }
    }
}

}  // namespace
}  // namespace jelly::kills::testing
