#include "devices/teleport_pad.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/avatar_parts.h"
#include "core/event_router.h"
#include "core/game_data.h"
#include "device_match.h"
#include "devices/teleport_pad_chooser.h"
#include "kills/kill_controller.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "protocol/event_code.h"

namespace jelly::devices::testing {
namespace {

using protocol::EventCode;
using realtime::Value;

class TeleportTest : public DeviceMatch {
  protected:
    // Pad `sub` of group 1 on a client.
    engine::GameObject* pad(int i, int sub) {
        for (auto* o : tagged(i, "TP"))
            if (auto* p = o->getComponent<TeleportPad>(); p && p->groupId == 1 && p->padNumber == sub)
                return o;
        return nullptr;
    }
    engine::Vec2 padAt(int sub) { return pad(0, sub)->position().xy(); }
    TeleportPadChooser* chooser(int i) {
        auto open = tagged(i, "TP_UI");
        return open.empty() ? nullptr : open.front()->getComponent<TeleportPadChooser>();
    }
    // Whether client `viewer` draws player `owner`'s body and name.
    bool seen(int viewer, int owner) {
        auto* a = avatar(viewer, owner);
        auto* sprites = a->findChild(std::string(core::AvatarParts::Sprites));
        auto* look = sprites->findChild(std::string(core::AvatarParts::AnimatorObject));
        auto* body = look->findChild(std::string(core::AvatarParts::SpriterObject))
                         ->getComponent<engine::SpriteRenderer>();
        auto* name = a->findChild(std::string(core::AvatarParts::Name));
        EXPECT_EQ(body->enabled(), name->activeSelf()) << "the body and the name go together";
        return body->enabled();
    }
    bool seenEverywhere(int owner, bool shown) {
        for (int v = 0; v < kPlayers; ++v)
            if (seen(v, owner) != shown) return false;
        return true;
    }
    int travels() {
        return taps_[1]->count(EventCode::kDeserterTravel) + taps_[2]->count(EventCode::kDeserterTravel);
    }
};

TEST_F(TeleportTest, TheChooserWrapsRoundTheGroupAndCarriesTheInvisibleAvatar) {
    struct Case {
        int from;
        bool next;
        int to;
    };
    const Case cases[] = {{3, true, 1}, {1, false, 3}, {2, true, 3}, {2, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("from pad " + std::to_string(c.from) + (c.next ? " next" : " previous"));
        moveTo(0, padAt(c.from));
        pressAction(0);
        ASSERT_NE(chooser(0), nullptr) << "the press on a pad opens the chooser";
        EXPECT_EQ(chooser(0)->padNumber, c.from);
        EXPECT_EQ(chooser(0)->padCount, 3);
        seconds(0.5);
        ASSERT_TRUE(press(0, c.next ? "NextTP" : "PrevTP"));
        EXPECT_EQ(chooser(0)->padNumber, c.to);
        ASSERT_TRUE(net_.runUntil([&] { return avatar(1, 0)->position().xy() == padAt(c.to); }, 2))
            << "the others see the move by replication";
        EXPECT_EQ(avatar(0, 0)->position().xy(), padAt(c.to));
        EXPECT_TRUE(seenEverywhere(0, false)) << "still invisible while choosing";
        frames(3);
        pressAction(0);
        EXPECT_EQ(chooser(0), nullptr) << "the press on the arrival pad ends the journey";
        // Past the appear clip, which drops presses while it plays.
        seconds(1);
        EXPECT_TRUE(seenEverywhere(0, true));
        EXPECT_EQ(avatar(2, 0)->position().xy(), padAt(c.to));
    }
}

TEST_F(TeleportTest, TheTravellerVanishesAndAppearsOnEveryClient) {
    moveTo(0, padAt(1));
    pressAction(0);
    for (int i : {1, 2}) {
        ASSERT_EQ(taps_[static_cast<size_t>(i)]->count(EventCode::kDeserterTravel, actor(0)), 1);
        const auto& p = taps_[static_cast<size_t>(i)]->got.back().payload;
        EXPECT_EQ(*p[0].get<std::int32_t>(), viewId(0));
        EXPECT_FALSE(*p[1].get<bool>()) << "the first press starts a journey";
        EXPECT_EQ(*p[2].get<std::int32_t>(), 1);
        EXPECT_EQ(*p[3].get<std::int32_t>(), 1);
    }
    EXPECT_TRUE(seenEverywhere(0, true)) << "the look switches a quarter second into the sequence";
    seconds(0.3);
    EXPECT_TRUE(seenEverywhere(0, false));
    EXPECT_TRUE(seenEverywhere(1, true));
    // Ending the journey on the same pad: the pad re-armed for the deserter standing on it.
    seconds(0.5);
    pressAction(0);
    EXPECT_TRUE(*taps_[1]->got.back().payload[1].get<bool>()) << "this press ends the journey";
    seconds(0.3);
    EXPECT_TRUE(seenEverywhere(0, true));
    EXPECT_EQ(chooser(0), nullptr);
}

TEST_F(TeleportTest, APressInsideTheReArmIsIgnored) {
    moveTo(0, padAt(2));
    pressAction(0);
    ASSERT_EQ(travels(), 2);
    seconds(0.1);
    pressAction(0);
    EXPECT_EQ(travels(), 2) << "a press 0.1 s after the use";
    EXPECT_NE(chooser(0), nullptr);
    seconds(0.7);
    pressAction(0);
    EXPECT_EQ(travels(), 4) << "the pad is ready again";
    EXPECT_EQ(chooser(0), nullptr);
}

TEST_F(TeleportTest, ThePadReArmsOnlyForTheDeserterStillStandingOnIt) {
    moveTo(0, padAt(1));
    pressAction(0);
    ASSERT_NE(chooser(0), nullptr);
    // Away through the chooser before the sequence reaches its re-arm.
    ASSERT_TRUE(press(0, "NextTP"));
    seconds(0.5);
    EXPECT_FALSE(pad(0, 1)->getComponent<TeleportPad>()->playerClose) << "the traveller left the pad";
    for (int i : {1, 2})
        EXPECT_FALSE(pad(i, 1)->getComponent<TeleportPad>()->playerClose)
            << "client " << i << " ran the sequence for somebody else's avatar";
    EXPECT_TRUE(pad(0, 2)->getComponent<TeleportPad>()->playerClose) << "the arrival pad answers";
}

TEST_F(TeleportTest, OnlyALivingDeserterWithNoScreenOpenUsesAPad) {
    struct Case {
        const char* what;
        int who;
        std::function<void(TeleportTest&)> set;
    };
    const std::vector<Case> cases = {
        {"an innocent", 1, [](TeleportTest&) {}},
        {"the ghost of the deserter", 0,
         [](TeleportTest& t) {
             t.avatar(0, 0)->getComponent<kills::KillController>()->isPlayerAlive = false;
         }},
        {"the deserter with the chat open", 0,
         [](TeleportTest& t) { t.scene(0).createObject("ChatOpen").setTag("Chat"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        moveTo(c.who, padAt(3));
        c.set(*this);
        pressAction(c.who);
        seconds(0.5);
        EXPECT_EQ(travels(), 0);
        EXPECT_EQ(chooser(c.who), nullptr);
        EXPECT_TRUE(seenEverywhere(c.who, true));
        moveTo(c.who, {0, 8});
    }
    // The innocent's pad was never lit for it.
    moveTo(1, padAt(3));
    EXPECT_FALSE(pad(1, 3)->getComponent<TeleportPad>()->playerClose);
}

TEST_F(TeleportTest, ForgedTravelsAreDroppedBeforeAnyPadMoves) {
    auto& router = core::EventRouter::of(client(2));
    auto& referee = core::EventRouter::of(client(0));
    const auto before = router.counters();
    const auto refereeBefore = referee.counters();
    const auto start = avatar(0, 1)->position().xy();
    // An innocent making itself travel, which the referee (the host), who knows its role, refuses; the
    // deserter making an innocent travel, which every client refuses.
    forge(1, EventCode::kDeserterTravel, {Value(viewId(1)), Value(false), Value(1), Value(1)});
    forge(1, EventCode::kDeserterTravel, {Value(viewId(2)), Value(false), Value(1), Value(1)});
    seconds(0.4);
    EXPECT_EQ(referee.counters().refusedWrongRole - refereeBefore.refusedWrongRole, 1u);
    EXPECT_EQ(referee.counters().refusedNotOwner - refereeBefore.refusedNotOwner, 1u);
    EXPECT_EQ(router.counters().handled, before.handled) << "neither travel reached the other client";
    EXPECT_TRUE(seen(0, 1));
    EXPECT_EQ(avatar(0, 1)->position().xy(), start);
    // A pad this client does not have changes nothing.
    core::send(client(0), protocol::DeserterTravel{viewId(0), false, 9, 9});
    seconds(0.4);
    EXPECT_TRUE(seen(2, 0));
}

}  // namespace
}  // namespace jelly::devices::testing
