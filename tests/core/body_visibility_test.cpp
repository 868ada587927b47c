#include <gtest/gtest.h>

#include "core/alive_status.h"
#include "core_fixture.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"

namespace jelly::core::test {
namespace {

struct Life : engine::Component, AliveStatus {
    bool alive = true;
    bool isPlayerAliveNow() const override { return alive; }
};

// An avatar with the parts the refresh touches.
struct Avatar {
    engine::GameObject* root;
    Life* life;
    engine::GameObject* spriter;
    engine::GameObject* ghost;
    engine::GameObject* name;
    engine::SpriteRenderer* renderer;
};

class BodyVisibilityTest : public MatchStateTest {
  protected:
    Avatar makeAvatar(int viewId, bool alive) {
        auto& s = scene();
        auto& root = s.createObject("_player");
        Avatar a{&root,   &root.addComponent<Life>(),
                 nullptr, nullptr,
                 nullptr, &root.addComponent<engine::SpriteRenderer>()};
        a.life->alive = alive;
        auto& sprites = s.createObject("Sprites", &root);
        auto& clips = sprites.addComponent<engine::ClipPlayer>();
        clips.addClip({"anim_tp_player", 0.4, false, {}, {}});
        clips.addClip({"anim_tp_player_back", 0.4, false, {}, {}});
        a.spriter = &s.createObject("SpriterObject", &sprites);
        a.ghost = &s.createObject("AnimatorObject_Dead", &sprites);
        a.name = &s.createObject("name", &root);
        net_.objects.push_back({viewId, &root});
        return a;
    }
};

TEST_F(BodyVisibilityTest, GhostsShowToTheDeadAndDuringMeetings) {
    struct Case {
        bool localAlive;
        int gameState;
        bool ghostShown;
    };
    const Case cases[] = {
        {true, 1, false}, {true, 2, true}, {false, 1, true}, {false, 0, true}, {true, 0, false}};
    for (const auto& c : cases) {
        net_.objects.clear();
        net_.objects.push_back({1, &scene().createObject("chat")});  // the scene's own ids are skipped
        makeAvatar(10, c.localAlive);
        auto dead = makeAvatar(11, false);
        auto living = makeAvatar(12, true);
        net_.localId = 10;
        statics().gameState = c.gameState;
        data_->updateBodyVisibility();
        EXPECT_EQ(dead.ghost->activeSelf(), c.ghostShown) << c.localAlive << " " << c.gameState;
        EXPECT_FALSE(living.ghost->activeSelf());
        EXPECT_FALSE(dead.name->activeSelf());
        EXPECT_FALSE(dead.renderer->enabled());
        EXPECT_TRUE(living.name->activeSelf());
        EXPECT_TRUE(living.renderer->enabled());
    }
}

TEST_F(BodyVisibilityTest, DeadLookVanishesAfterItsClipStarts) {
    auto local = makeAvatar(10, true);
    auto dead = makeAvatar(11, false);
    net_.localId = 10;
    data_->updateBodyVisibility();
    auto* clips = dead.root->findChild("Sprites")->getComponent<engine::ClipPlayer>();
    EXPECT_TRUE(clips->isPlaying("anim_tp_player"));
    EXPECT_TRUE(dead.spriter->activeSelf());
    client_->runFor(0.45);
    EXPECT_FALSE(dead.spriter->activeSelf());
    EXPECT_TRUE(clips->isPlaying("anim_tp_player_back"));
    EXPECT_TRUE(local.spriter->activeSelf());
}

TEST_F(BodyVisibilityTest, NothingChangesWithoutALocalViewId) {
    auto dead = makeAvatar(11, false);
    data_->updateBodyVisibility();
    EXPECT_TRUE(dead.name->activeSelf());
}

TEST_F(BodyVisibilityTest, AnAvatarRemovedDuringTheVanishIsLeftAlone) {
    makeAvatar(10, true);
    auto dead = makeAvatar(11, false);
    net_.localId = 10;
    data_->updateBodyVisibility();
    scene().destroy(*dead.root);
    net_.objects.pop_back();
    client_->runFor(0.5);  // must not touch the removed look
    SUCCEED();
}

}  // namespace
}  // namespace jelly::core::test
