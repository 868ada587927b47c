#include "devices/secret_door.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "device_match.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene.h"
#include "protocol/event_code.h"

namespace jelly::devices::testing {
namespace {

using protocol::EventCode;

class SecretDoorTest : public DeviceMatch {
  public:
    engine::GameObject& door(int i) { return *named(i, "SecretDoor"); }
    engine::Vec2 doorAt() { return door(0).position().xy(); }
    // Beside the door, inside its area.
    engine::Vec2 beside() { return doorAt() + engine::Vec2{-1.6f, 0}; }
    bool openOn(int i) { return !door(i).getComponent<engine::Collider>()->enabled(); }
    bool openEverywhere(bool open) {
        for (int i = 0; i < kPlayers; ++i)
            if (openOn(i) != open) return false;
        return true;
    }
    int opens() {
        return taps_[1]->count(EventCode::kOpenSecretDoor) + taps_[2]->count(EventCode::kOpenSecretDoor);
    }
};

TEST_F(SecretDoorTest, TheDeserterOpensItForEverybodyAndItShutsAgain) {
    EXPECT_TRUE(openEverywhere(false));
    moveTo(0, beside());
    EXPECT_TRUE(SecretDoor::secretDoor(client(0))->playerClose);
    pressAction(0);
    EXPECT_EQ(opens(), 2);
    EXPECT_EQ(taps_[1]->count(EventCode::kOpenSecretDoor, actor(0)), 1);
    EXPECT_TRUE(openEverywhere(true));
    seconds(4.2);
    EXPECT_TRUE(openEverywhere(false)) << "the door shuts again at the end of its clip";
}

TEST_F(SecretDoorTest, NothingOpensForAnInnocentOrWhileTheChatIsOpen) {
    moveTo(1, beside());
    EXPECT_FALSE(SecretDoor::secretDoor(client(1))->playerClose) << "no highlight for an innocent";
    pressAction(1);
    EXPECT_EQ(opens(), 0);
    EXPECT_TRUE(openEverywhere(false));
    // The innocent leaves, so that only the deserter stands at the door for the second half.
    moveTo(1, {0, 8});

    auto& chat = scene(0).createObject("ChatOpen");
    chat.setTag("Chat");
    moveTo(0, beside());
    pressAction(0);
    EXPECT_EQ(opens(), 0);
    EXPECT_TRUE(openEverywhere(false));
    scene(0).destroy(chat);
    // Frames run between the destroy and the press, so that the press meets a scene without the
    // chat object.
    frames(2);
    pressAction(0);
    EXPECT_EQ(opens(), 2) << "it opens once the chat has closed";
}

}  // namespace
}  // namespace jelly::devices::testing
