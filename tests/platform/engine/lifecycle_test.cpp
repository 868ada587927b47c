/*
 * Checks when the engine makes a component's life-cycle calls, and how activation, removal, scene
 * loads and clips trigger them. Recorder writes each call into the fixture's journal, which the
 * tests mostly compare as a whole, so a missing, extra or misplaced call fails. Some calls happen
 * at once inside addComponent or setActive, others wait for a frame, and the tests check the
 * journal between steps to tell them apart.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/clip_player.h"

namespace jelly::engine::test {
namespace {

// Writes every life-cycle call into a shared journal.
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        // Only the first update is noted, so the expected journals do not depend on how many
        // frames a test runs.
        if (updates_++ < 1) note("update");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

  private:
    void note(const std::string& what) { journal_.push_back(tag_ + ":" + what); }
    std::vector<std::string>& journal_;
    std::string tag_;
    int updates_ = 0;
};

using LifeCycleTest = EngineTest;

TEST_F(LifeCycleTest, RunsAwakeEnableStartUpdateDisableDestroyInOrder) {
    auto& o = scene().createObject("thing");
    o.addComponent<Recorder>(journal, "a");
    // Awake and enable run inside addComponent itself; start waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable"}));
    client_->frame();
    client_->frame();
    scene().destroy(o);
    EXPECT_NE(scene().find("thing"), nullptr) << "removal waits for the end of the frame";
    client_->frame();
    EXPECT_EQ(scene().find("thing"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:disable",
                                                 "a:destroy"}));
}

TEST_F(LifeCycleTest, InactiveObjectAwakesOnlyWhenActivated) {
    auto& parent = scene().createObject("parent");
    parent.setActive(false);
    // The child is active in its own right and is held back only by its parent.
    auto& child = scene().createObject("child", &parent);
    child.addComponent<Recorder>(journal, "c");
    client_->frame();
    EXPECT_TRUE(journal.empty());
    parent.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:enable"}));
    // Off and on again without a frame between: disable and enable repeat, awake does not, and the
    // start still waiting runs just once afterwards.
    parent.setActive(false);
    parent.setActive(true);
    client_->frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:enable", "c:disable", "c:enable", "c:start",
                                                 "c:update"}));
}

TEST_F(LifeCycleTest, AComponentAddedWhileInactiveAwakesOnTheNextActivation) {
    auto& o = scene().createObject("holder");
    o.addComponent<Recorder>(journal, "first");
    o.setActive(false);
    // Joining an inactive object brings no call at all. On activation "late" awakes before either
    // component is enabled, then the enables follow in the order of adding.
    o.addComponent<Recorder>(journal, "late");
    EXPECT_EQ(journal, (std::vector<std::string>{"first:awake", "first:enable", "first:disable"}));
    o.setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:awake", "first:enable", "first:disable", "late:awake",
                                                 "first:enable", "late:enable"}));
}

TEST_F(LifeCycleTest, TagAndNameLookupsSeeOnlyActiveObjects) {
    auto& a = scene().createObject("a");
    a.setTag("Task");
    auto& b = scene().createObject("b");
    b.setTag("Task");
    EXPECT_EQ(scene().findWithTag("Task"), &a);
    a.setActive(false);
    EXPECT_EQ(scene().findWithTag("Task"), &b);
    EXPECT_EQ(scene().find("a"), nullptr);
    b.setTag("Other");
    // "a" still has the tag but is inactive, and "b" is active but has lost it, so neither counts.
    EXPECT_FALSE(scene().anyWithTag("Task"));
    a.setActive(true);
    EXPECT_EQ(scene().findAllWithTag("Task"), (std::vector<GameObject*>{&a}));
}

TEST_F(LifeCycleTest, DestroyTakesChildrenAndDelayedRemovalWaits) {
    auto& parent = scene().createObject("p");
    scene().createObject("kid", &parent);
    auto& later = scene().createObject("later");
    scene().destroy(parent);
    // The delay holds back the whole removal: after one frame "later" is still found, while the
    // parent and its child are gone.
    scene().destroy(later, 0.5);
    client_->frame();
    EXPECT_EQ(scene().find("kid"), nullptr);
    EXPECT_NE(scene().find("later"), nullptr);
    client_->runFor(0.5);
    EXPECT_EQ(scene().find("later"), nullptr);
}

TEST_F(LifeCycleTest, SceneLoadRemovesOldObjectsAtFrameEnd) {
    client_->registerScene(1, "Next", [&](Scene& s) { s.createObject("fresh"); });
    scene().createObject("old").addComponent<Recorder>(journal, "old");
    client_->frame();
    // Asks for the load from inside an update, while the old scene's components are still being
    // run. The new scene holds no loader, so the load is not repeated.
    struct Loader : Component {
        void update() override { client().loadScene("Next"); }
    };
    scene().createObject("loader").addComponent<Loader>();
    client_->frame();  // the loader starts
    client_->frame();  // the loader asks for the load
    EXPECT_EQ(scene().name(), "Next");
    EXPECT_NE(scene().find("fresh"), nullptr);
    EXPECT_EQ(scene().find("old"), nullptr);
    // Being last in the journal shows that the old component got no further call after its
    // destroy.
    EXPECT_EQ(journal.back(), "old:destroy");
}

TEST_F(LifeCycleTest, ClipEventsAndEndMessageCallNamedOperations) {
    std::vector<std::string> calls;
    auto& o = scene().createObject("anim");
    auto& receiver = o.addComponent<Component>();
    // Clips reach these operations by name alone: the event and the end message carry the same
    // strings that are registered here.
    receiver.onMessage("ShootingParticle", [&] {
        calls.push_back("ShootingParticle@" + std::to_string(client_->clock().frame()));
    });
    receiver.onMessage("stopAnim",
                       [&] { calls.push_back("stopAnim@" + std::to_string(client_->clock().frame())); });
    auto& clips = o.addComponent<ClipPlayer>();
    clips.addClip({"shoot", 0.5, false, {{0.25, "ShootingParticle"}}, "stopAnim"});
    client_->frame();
    ASSERT_TRUE(clips.play("shoot"));
    // Runs for twice the clip's length, so an event or end message that came a second time would
    // show up in the list.
    client_->runFor(1);
    // Played at frame 1: 0.25 s is 15 frames later, the end (0.5 s) 30 frames later.
    EXPECT_EQ(calls, (std::vector<std::string>{"ShootingParticle@16", "stopAnim@31"}));
    EXPECT_FALSE(clips.isPlaying());
    EXPECT_FALSE(clips.play("missing"));
}

TEST_F(LifeCycleTest, ClipsShowAndHideWhatTheyMove) {
    auto& panel = scene().createObject("panel");
    scene().createObject("inner", &panel);
    auto& clips = panel.addComponent<ClipPlayer>();
    clips.addClip({"hide", 0.2, false, {}, {}});
    clips.addClip({"show", 0.2, false, {}, {}});
    // The first flag tells whether the target is shown or hidden, the second whether that waits
    // for the clip's end. "hide" therefore acts after 0.2 s, "show" as soon as it is played.
    clips.addVisibility({"hide", "", false, true});
    clips.addVisibility({"show", "", true, false});
    clips.addVisibility({"show", "inner", true, false});
    client_->frame();
    clips.play("hide");
    client_->runFor(0.1);
    EXPECT_TRUE(panel.activeSelf()) << "a hiding panel stays until its clip ends";
    // Makes 0.3 s in all, past the end of the 0.2 s clip; the check before it fell at half its
    // length.
    client_->runFor(0.2);
    EXPECT_FALSE(panel.activeSelf());
    // Switched off by itself, so that reopening the panel would not be enough to bring it back.
    panel.findChild("inner")->setActive(false);
    // No frame runs between this and the checks, so play itself must switch the objects on.
    ASSERT_TRUE(clips.play("show"));
    EXPECT_TRUE(panel.activeInHierarchy()) << "a clip may open a hidden panel";
    EXPECT_TRUE(panel.findChild("inner")->activeSelf());
}

}  // namespace
}  // namespace jelly::engine::test
