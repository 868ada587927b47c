/*
 * Checks that a bot's view of its scene stays true while the scene changes under it. One
 * Perception object serves all the looks, so anything it keeps from an earlier look would show up
 * as a wrong answer in a later one. The test re-tags an object, opens and hides a task screen, and
 * finally loads the scene anew.
 */
#include "bots/perception.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/screen_guards.h"
#include "harness/local_network.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"
#include "support/temp_folder.h"

namespace jelly::bots {
namespace {

// A bot's eyes keep the scene's indexes between looks; what they see must still follow the scene as it
// changes and as another scene (of the same name, too) replaces it.
class PerceptionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& s = net_.addSession("p", root_, 3);
        session_ = &s;
        // The builder reads selfX_ each time the scene loads, so changing it before a reload tells
        // the new avatar from the old one.
        s.client().registerScene(1, "Game", [this](engine::Scene& scene) {
            auto& self = scene.createObject("Player");
            self.setTag("Player");
            self.setPosition(engine::Vec3{selfX_, 0, 0});
            auto& other = scene.createObject("Other");
            other.setTag("Enemy");
            other.setPosition(engine::Vec3{selfX_ + 2, 0, 0});
        });
        s.client().loadScene(1);
    }
    engine::Scene& scene() { return session_->client().scene(); }
    BotView look() { return eyes_.look(*session_); }

    jelly::test::TempFolder root_{"jelly-perception"};
    harness::LocalNetwork net_;
    session::GameSession* session_ = nullptr;
    Perception eyes_;
    float selfX_ = 1;
};

TEST_F(PerceptionTest, ALookFollowsTagsScreensAndReloadsAfterAnEarlierLook) {
    auto v = look();
    ASSERT_TRUE(v.self);
    EXPECT_FLOAT_EQ(v.self->x, 1);
    ASSERT_EQ(v.others.size(), 1u);
    EXPECT_FALSE(v.blockingScreen);
    EXPECT_EQ(v.openTask, 0u);

    auto* other = scene().find("Other");
    other->setTag("Untagged");
    auto& screen = scene().createObject("task");
    screen.setTag(std::string(core::ScreenTags::Task));
    v = look();
    EXPECT_TRUE(v.others.empty()) << "re-tagged";
    EXPECT_TRUE(v.blockingScreen) << "opened after the first look";
    EXPECT_EQ(v.openTask, screen.id());

    // The screen still exists with its tag and name, so the look has to heed whether it is active.
    screen.setActive(false);
    other->setTag("Enemy");
    v = look();
    EXPECT_FALSE(v.blockingScreen) << "switched off";
    EXPECT_EQ(v.openTask, 0u);
    EXPECT_EQ(v.others.size(), 1u);

    selfX_ = 5;
    // The new scene has the same name and the same kinds of objects. From here on the pointers
    // taken above belong to the replaced scene and must not be used.
    session_->client().loadScene(1);
    v = look();
    ASSERT_TRUE(v.self);
    EXPECT_FLOAT_EQ(v.self->x, 5) << "the new scene's avatar";
    EXPECT_EQ(v.others.size(), 1u);
}

}  // namespace
}  // namespace jelly::bots
