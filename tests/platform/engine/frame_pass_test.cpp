/*
 * Checks the order of work within a frame: waiting starts come first, then the updates, then the
 * late updates, each pass going through the components in object order. Noter components write
 * into the fixture's journal, and the tests compare its entries exactly. Changes are made from
 * inside an update through a one-time hook, because their effect depends on how far the running
 * pass has got.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"

namespace jelly::engine::test {
namespace {

// Notes its start, updates and late updates with the frame counted from an origin; its hook runs once, in its
// next update.
class Noter : public Component {
  public:
    // Journal and origin are kept by reference, so both must outlive the component. A test can
    // move the origin later and the notes that follow count from the new value.
    Noter(std::vector<std::string>& journal, const int64_t& origin, std::string name)
        : journal_(journal), origin_(origin), name_(std::move(name)) {}
    void start() override { note("start"); }
    void update() override {
        note("update");
        // The hook is cleared before it is called, so it cannot run again in a later update. The
        // update's own note is already written by then.
        if (auto hook = std::exchange(onUpdate, nullptr)) hook();
    }
    void lateUpdate() override { note("late"); }
    std::function<void()> onUpdate;

  private:
    void note(const std::string& what) {
        journal_.push_back(name_ + ":" + what + "@" + std::to_string(client().clock().frame() - origin_));
    }
    std::vector<std::string>& journal_;
    const int64_t& origin_;
    std::string name_;
};

class FramePassTest : public EngineTest {
  protected:
    int64_t origin = 0;
};

// Two started components, "a" made before "b"; one of them switches the other in its update of frame 2.
TEST_F(FramePassTest, WhatAnUpdateSwitchesTakesEffectFromThePlaceAfterIt) {
    struct Case {
        const char* what;
        std::function<void(Noter& a, Noter& b)> arrange;  // after both started, before frame 2
        // Tells which of the two carries the hook: a acts on a component whose place is still to
        // come, b on one whose place has passed.
        bool aActs;
        std::function<void(Noter& a, Noter& b)> act;
        std::vector<std::string> expected;  // frames 2 and 3
    };
    // When b switches a on in frame 2, the update pass is already past a, so there is no
    // "a:update@2"; the late pass has not begun, so "a:late@2" appears.
    const std::vector<Case> cases = {
        {"a later one switched off misses the rest of the frame",
         nullptr,
         true,
         [](Noter&, Noter& b) { b.setEnabled(false); },
         {"a:update@2", "a:late@2", "a:update@3", "a:late@3"}},
        {"a later one switched on runs in the same frame",
         [](Noter&, Noter& b) { b.setEnabled(false); },
         true,
         [](Noter&, Noter& b) { b.setEnabled(true); },
         {"a:update@2", "b:update@2", "a:late@2", "b:late@2", "a:update@3", "b:update@3", "a:late@3",
          "b:late@3"}},
        {"a later object activated runs in the same frame",
         [](Noter&, Noter& b) { b.gameObject().setActive(false); },
         true,
         [](Noter&, Noter& b) { b.gameObject().setActive(true); },
         {"a:update@2", "b:update@2", "a:late@2", "b:late@2", "a:update@3", "b:update@3", "a:late@3",
          "b:late@3"}},
        {"an earlier one switched on waits for the next pass",
         [](Noter& a, Noter&) { a.setEnabled(false); },
         false,
         [](Noter& a, Noter&) { a.setEnabled(true); },
         {"b:update@2", "a:late@2", "b:late@2", "a:update@3", "b:update@3", "a:late@3", "b:late@3"}},
        {"an earlier object deactivated skips its late update",
         nullptr,
         false,
         [](Noter& a, Noter&) { a.gameObject().setActive(false); },
         {"a:update@2", "b:update@2", "b:late@2", "b:update@3", "b:late@3"}},
        {"a removed object runs to the end of its frame and not after",
         nullptr,
         true,
         [](Noter& a, Noter& b) { a.scene().destroy(b.gameObject()); },
         {"a:update@2", "b:update@2", "a:late@2", "b:late@2", "a:update@3", "a:late@3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        // Taken before the objects are made, so the frame that starts them is number 1 and the two
        // compared frames are 2 and 3.
        origin = client_->clock().frame();
        auto& a = scene().createObject("a").addComponent<Noter>(journal, origin, "a");
        auto& b = scene().createObject("b").addComponent<Noter>(journal, origin, "b");
        client_->frame();
        if (c.arrange) c.arrange(a, b);
        (c.aActs ? a : b).onUpdate = [&] { c.act(a, b); };
        // Skips the start, update and late notes of frame 1.
        const auto from = journal.size();
        client_->frame();
        client_->frame();
        EXPECT_EQ(std::vector<std::string>(journal.begin() + static_cast<long>(from), journal.end()),
                  c.expected);
        // Loops over a copy, so destroying objects cannot disturb the iteration. The frame after
        // it carries out the removal and leaves the next case an empty scene.
        for (auto* o : std::vector<GameObject*>(scene().objects())) scene().destroy(*o);
        client_->frame();
    }
}

TEST_F(FramePassTest, ComponentsAddedLaterRunInObjectOrderThenInTheOrderTheyWereAdded) {
    auto& first = scene().createObject("first");
    first.addComponent<Noter>(journal, origin, "a");
    first.addComponent<Component>();  // has nothing to do in any pass, and leaves them
    auto& gone = scene().createObject("gone");
    gone.addComponent<Noter>(journal, origin, "gone");
    auto& second = scene().createObject("second");
    second.addComponent<Noter>(journal, origin, "b");
    client_->frames(2);
    // Removes the object between the other two, so the order is checked after a gap was closed.
    scene().destroy(gone);
    client_->frame();
    // Added in the reverse of object order on purpose: "a2" must still run before "b2", as its
    // object was made first.
    second.addComponent<Noter>(journal, origin, "b2");
    first.addComponent<Noter>(journal, origin, "a2");
    journal.clear();
    origin = client_->clock().frame();
    client_->frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a2:start@1", "b2:start@1", "a:update@1", "a2:update@1", "b:update@1",
                                        "b2:update@1", "a:late@1", "a2:late@1", "b:late@1", "b2:late@1"}));
}

TEST_F(FramePassTest, AWaitingStartRunsOnTheFrameAfterItsObjectIsActivated) {
    auto& a = scene().createObject("a").addComponent<Noter>(journal, origin, "a");
    auto& waiting = scene().createObject("w");
    waiting.setActive(false);
    waiting.addComponent<Noter>(journal, origin, "w");
    client_->runFor(0.5);  // many frames in which the start keeps waiting
    // The starts of this frame are over when the hook runs, so "w" gets nothing in frame 1, not
    // even the late update that follows; its start comes first in frame 2.
    a.onUpdate = [&] { waiting.setActive(true); };
    journal.clear();
    origin = client_->clock().frame();
    client_->frame();
    client_->frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update@1", "a:late@1", "w:start@2", "a:update@2",
                                                 "w:update@2", "a:late@2", "w:late@2"}));
}

}  // namespace
}  // namespace jelly::engine::test
