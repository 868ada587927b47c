/*
 * Checks a per-client slot that points at the newest living component of its kind. Unique claims
 * the slot when it awakes, and the tests read it through the same slot() function that the claim
 * is given.
 */
#include "platform/engine/scene_singleton.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/component.h"
#include "platform/engine/scene.h"

namespace jelly::engine::test {
namespace {

class Unique;

struct UniqueRegistry {
    Unique* current = nullptr;
};

// Returns a reference to the pointer, so the claim can write through it. The pointer sits in the
// client's state, which gives each client a slot of its own.
Unique*& slot(Client& client) {
    return client.state().get<UniqueRegistry>().current;
}

// A component that is the one of its kind while it lives.
class Unique : public Component {
  public:
    void awake() override { registration_.claim(client(), &slot, *this); }

  private:
    SceneSingleton<Unique> registration_;
};

using SceneSingletonTest = EngineTest;

TEST_F(SceneSingletonTest, AnOldOneGoingLeavesTheNewerOneRegistered) {
    auto& first = scene().createObject("first");
    auto* a = &first.addComponent<Unique>();
    client_->frame();
    EXPECT_EQ(slot(*client_), a);

    auto& second = scene().createObject("second");
    auto* b = &second.addComponent<Unique>();
    client_->frame();
    EXPECT_EQ(slot(*client_), b);

    scene().destroy(first);
    client_->frame();
    EXPECT_EQ(slot(*client_), b) << "the older one cleared the newer one's slot";

    scene().destroy(second);
    client_->frame();
    EXPECT_EQ(slot(*client_), nullptr);
}

TEST_F(SceneSingletonTest, LoadingAnotherSceneClearsTheSlot) {
    scene().createObject("one").addComponent<Unique>();
    client_->frame();
    ASSERT_NE(slot(*client_), nullptr);
    client_->registerScene(1, "Other", [](Scene&) {});
    client_->loadScene(1);
    // No frame runs after the load: the slot must already be empty when loadScene returns.
    EXPECT_EQ(slot(*client_), nullptr);
}

}  // namespace
}  // namespace jelly::engine::test
