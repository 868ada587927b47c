#include <gtest/gtest.h>

#include <string>

#include "core/game_data.h"
#include "kills/kill_parts.h"
#include "kills/kill_state.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/text.h"

namespace jelly::kills {
namespace {

// One client with the kill controls only: the cooldown needs no room.
class KillCooldownLabelTest : public ::testing::Test {
  protected:
    KillCooldownLabelTest()
        : client_(
              engine::ClientConfig{"solo", engine::Folders::fromEnvironment(), 3, engine::LogLevel::Error}) {
        client_.registerScene(2, "Game", [](engine::Scene& s) {
            auto& holder = s.createObject("SceneSetup");
            holder.setActive(false);
            auto& events = s.createObject("EventSystem", &holder);
            events.addComponent<core::GameData>();
            buildKillControls(s, nullptr);
            events.setParent(nullptr);
            s.destroy(holder);
        });
        client_.loadScene(2);
        client_.frame();
    }
    engine::GameObject& label() { return *find("KillTimeText"); }
    engine::Text& text() { return *label().getComponent<engine::Text>(); }
    bool buttonUsable() { return find("KillButton")->getComponent<engine::Button>()->interactable; }
    engine::GameObject* find(const std::string& name) {
        for (auto* o : client_.scene().objects())
            if (o->name() == name) return o;
        return nullptr;
    }
    // Runs frames until the label's text changes; returns the frames it took.
    int nextTick() {
        const std::string before = text().text;
        for (int n = 1; n < 200; ++n) {
            client_.frame();
            if (text().text != before) return n;
        }
        return -1;
    }
    int& cooldownLeft() { return killState(client_).cooldownLeft; }

    engine::Client client_;
};

TEST_F(KillCooldownLabelTest, TwentyTicksToZeroThenTheButtonOnTheTwentyFirst) {
    cooldownLeft() = 20;
    label().setActive(true);
    EXPECT_FLOAT_EQ(text().color.a, 0.5f);
    for (int t = 19; t >= 0; --t) {
        ASSERT_GE(nextTick(), 60) << "one tick a second";
        EXPECT_EQ(text().text, std::to_string(t));
        EXPECT_FALSE(buttonUsable());
    }
    EXPECT_FLOAT_EQ(text().color.a, 0.0f) << "the spent count is invisible";
    client_.runFor(0.9);
    EXPECT_FALSE(buttonUsable());
    client_.runFor(0.2);
    EXPECT_TRUE(buttonUsable());
    EXPECT_EQ(text().text, "0");
}

TEST_F(KillCooldownLabelTest, HidingTheLabelStopsTheCountAndShowingItStartsAgain) {
    cooldownLeft() = 10;
    label().setActive(true);
    client_.runFor(3.05);
    EXPECT_EQ(cooldownLeft(), 7);
    label().setActive(false);
    client_.runFor(5);
    EXPECT_EQ(cooldownLeft(), 7);
    cooldownLeft() = 20;  // the end of the meeting sets the full kill time
    label().setActive(true);
    client_.runFor(1.05);
    EXPECT_EQ(cooldownLeft(), 19);
    client_.runFor(1);
    EXPECT_EQ(cooldownLeft(), 18) << "one loop only, not one per showing";
}

TEST_F(KillCooldownLabelTest, ACountAlreadySpentStaysInvisibleAndFreesTheButtonAtTheFirstTick) {
    cooldownLeft() = 0;
    find("KillButton")->getComponent<engine::Button>()->interactable = false;
    label().setActive(true);
    EXPECT_FLOAT_EQ(text().color.a, 0.0f);
    client_.runFor(1.05);
    EXPECT_TRUE(buttonUsable());
    EXPECT_EQ(cooldownLeft(), 0);
}

}  // namespace
}  // namespace jelly::kills
