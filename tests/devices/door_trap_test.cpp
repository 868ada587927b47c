#include "devices/door_trap.h"

#include <gtest/gtest.h>

#include <string>

#include "core/event_router.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/layers.h"
#include "device_match.h"
#include "devices/full_map.h"
#include "platform/engine/button.h"
#include "platform/engine/collider.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "protocol/event_code.h"

namespace jelly::devices::testing {
namespace {

using protocol::EventCode;
using realtime::Value;

constexpr engine::LayerMask kSight = 1u << core::Layers::Map;

class DoorTest : public DeviceMatch {
  public:
    std::vector<engine::GameObject*> doors(int i, int id) {
        std::vector<engine::GameObject*> out;
        for (auto* o : tagged(i, "Door"))
            if (o->getComponent<DoorTrap>()->doorId == id) out.push_back(o);
        return out;
    }
    // Whether a ray straight through the door's middle stops at it, as a vision ray or a path would.
    bool blocks(int i, engine::GameObject& door) {
        const auto c = door.position().xy();
        const auto box = door.getComponent<engine::Collider>()->size();
        const bool across = box.x < box.y;
        const engine::Vec2 from = across ? engine::Vec2{c.x - 2, c.y} : engine::Vec2{c.x, c.y - 2};
        const engine::Vec2 dir = across ? engine::Vec2{1, 0} : engine::Vec2{0, 1};
        return scene(i).physics().blocked(from, dir, 4, kSight);
    }
    bool allShut(int id, bool shut) {
        for (int i = 0; i < kPlayers; ++i)
            for (auto* d : doors(i, id))
                if (blocks(i, *d) != shut) return false;
        return true;
    }
    engine::GameObject* doorButton(int i, int id) { return named(i, "DoorButton" + std::to_string(id)); }
    void openFullMap(int i) {
        FullMap::openFullMap(client(i));
        frames(2);
    }
};

TEST_F(DoorTest, ADoorButtonShutsEveryDoorOfItsIdOnEveryClientWithOneEventPerDoor) {
    ASSERT_EQ(doors(0, 1).size(), 2u) << "the map has two doors of id 1";
    EXPECT_TRUE(allShut(1, false)) << "doors are open until a trap shuts them";
    openFullMap(0);
    ASSERT_TRUE(press(0, "DoorButton1"));
    frames(3);
    EXPECT_TRUE(allShut(1, true));
    EXPECT_TRUE(allShut(2, false)) << "other ids stay open";
    for (int i : {1, 2}) {
        EXPECT_EQ(taps_[static_cast<size_t>(i)]->count(EventCode::kCloseDoor, actor(0)), 2);
        EXPECT_EQ(taps_[static_cast<size_t>(i)]->count(EventCode::kCloseDoor), 2)
            << "a receiver never sends it on";
    }
    EXPECT_EQ(taps_[0]->count(EventCode::kCloseDoor), 0);
    EXPECT_EQ(core::GameData::statics(client(0)).doorTrapCooldown, 20);
    EXPECT_EQ(core::GameData::statics(client(1)).doorTrapCooldown, 0) << "the cooldown is the presser's own";
    auto* button = doorButton(0, 1);
    EXPECT_FALSE(button->getComponent<engine::Button>()->interactable);
    EXPECT_FLOAT_EQ(button->getComponent<engine::Image>()->color.a, 0.4f);
    // Every button of the map rests, not only the one pressed.
    seconds(2);
    EXPECT_FALSE(press(0, "DoorButton2"));
    frames(3);
    EXPECT_EQ(taps_[1]->count(EventCode::kCloseDoor), 2) << "a press inside the 20 s does nothing";
    EXPECT_TRUE(allShut(2, false));
    seconds(8);
    EXPECT_TRUE(allShut(1, false)) << "the door opens again at the end of its clip";
    seconds(11);
    EXPECT_EQ(core::GameData::statics(client(0)).doorTrapCooldown, 0);
    EXPECT_TRUE(button->getComponent<engine::Button>()->interactable);
    EXPECT_FLOAT_EQ(button->getComponent<engine::Image>()->color.a, 1.0f);
    ASSERT_TRUE(press(0, "DoorButton2"));
    frames(3);
    EXPECT_TRUE(allShut(2, true));
}

TEST_F(DoorTest, OnlyADeserterInARoundGetsTheDoorButtons) {
    struct Case {
        const char* what;
        int who;
        int state;
        bool buttons;
    };
    const Case cases[] = {
        {"the deserter in play", 0, core::GameStates::Playing, true},
        {"an innocent", 1, core::GameStates::Playing, false},
        {"the deserter before the round", 0, core::GameStates::Waiting, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& state = core::GameData::statics(client(c.who)).gameState;
        const int was = state;
        state = c.state;
        openFullMap(c.who);
        EXPECT_NE(named(c.who, "FullMap"), nullptr);
        EXPECT_EQ(named(c.who, "CloseDoors") != nullptr, c.buttons);
        EXPECT_EQ(doorButton(c.who, 1) != nullptr, c.buttons);
        ASSERT_TRUE(press(c.who, "CloseMap"));
        seconds(0.4);
        EXPECT_EQ(named(c.who, "FullMap"), nullptr) << "the map goes once it has hidden";
        state = was;
    }
}

TEST_F(DoorTest, TheMapButtonPressedTwiceOpensOneMap) {
    openFullMap(0);
    openFullMap(0);
    int maps = 0;
    for (auto* o : scene(0).objects())
        if (o->name() == "FullMap" && !o->isBeingDestroyed()) ++maps;
    EXPECT_EQ(maps, 1);
}

// The referee (the host, client 0) knows every role and refuses the innocent's door; the other players'
// clients, who are not told who deserts, leave that rule to the referee's relay of role-gated actions.
TEST_F(DoorTest, AnInnocentsForgedDoorEventShutsNothing) {
    // Client 0 is the room's referee, which judges the door against the sender's true role.
    auto& referee = core::EventRouter::of(client(0));
    const auto before = referee.counters();
    forge(1, EventCode::kCloseDoor, {Value(1)});
    EXPECT_EQ(referee.counters().refusedWrongRole - before.refusedWrongRole, 1u);
    EXPECT_TRUE(allShut(1, false));
    // An id no door has changes nothing either.
    forge(0, EventCode::kCloseDoor, {Value(77)});
    for (int id : {2, 3, 4}) EXPECT_TRUE(allShut(id, false));
}

}  // namespace
}  // namespace jelly::devices::testing
