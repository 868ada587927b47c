#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_data.h"
#include "core/game_states.h"
#include "core/match_event_hub.h"
#include "core/subscription.h"
#include "devices/hacking.h"
#include "platform/engine/client.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "support/quiet_client.h"
#include "support/run_until.h"
#include "support/temp_folder.h"
#include "task_scene.h"
#include "tasks/minigames/broken_fuse.h"
#include "tasks/minigames/fuse_box_repair.h"
#include "tasks/minigames/teleport_panel_repair.h"
#include "tasks/task_match_events.h"

namespace jelly::tasks::test {
namespace {

using engine::Vec2;

// One client in play with a repair mini-game open, played with the pointer as a person's mouse would.
class RepairTest : public ::testing::Test {
  protected:
    void SetUp() override {
        client_ = jelly::test::makeQuietClient(root_);
        registerTaskScene(*client_);
        // The sabotage code is what a finished repair ends the sabotage through.
        devices::Hacking::install(*client_);
        client_->loadScene(2);
        state().gameState = core::GameStates::Playing;
        client_->frames(2);
        held_ = core::MatchEventHub::of<tasks::RepairDone>(*client_).subscribe(
            [this](const tasks::RepairDone& e) { repaired_.push_back(e.kind); });
    }
    void TearDown() override {
        held_ = {};
        client_.reset();
    }
    engine::Scene& scene() { return client_->scene(); }
    core::GameDataStatics& state() { return core::GameData::statics(*client_); }
    engine::GameObject* open(const char* name) {
        auto* game = scene().instantiate(name);
        client_->frames(2);
        return game;
    }
    bool isOpen(engine::ObjectId id) {
        auto* o = scene().findById(id);
        return o && !o->isBeingDestroyed();
    }
    Vec2 centreOf(engine::GameObject& part) {
        return part.getComponent<engine::RectTransform>()->canvasRect().center();
    }
    void pointer(Vec2 at, bool held, int frames = 1) {
        client_->input().setPointer(at, held);
        client_->frames(frames);
    }
    // Presses on the part and wiggles it for a while, then drags it down and lets go.
    void pullOut(engine::GameObject& fuse, double wiggleSeconds) {
        const Vec2 c = centreOf(fuse);
        pointer(c, false);
        pointer(c, true);
        for (int i = 0; i < jelly::test::framesIn(wiggleSeconds); ++i)
            pointer(c + Vec2{i % 2 ? 4.0f : -4.0f, 0}, true);
        pointer(c + Vec2{0, -60}, true, 3);
        pointer(c + Vec2{0, -60}, false, jelly::test::framesIn(1));
    }
    // Rubs across the spots with the button held, one spot a frame, from a place beside the lens.
    void rub(engine::GameObject& game, int spots) {
        pointer({20, 20}, true);
        for (int i = 1; i <= spots; ++i)
            if (auto* spot = findUnder(game, "Mugre" + std::to_string(i))) pointer(centreOf(*spot), true);
        pointer({20, 20}, false, jelly::test::framesIn(0.6));
    }
    static engine::GameObject* findUnder(engine::GameObject& o, const std::string& name) {
        for (auto* c : o.children()) {
            if (c->name() == name && !c->isBeingDestroyed()) return c;
            if (auto* f = findUnder(*c, name)) return f;
        }
        return nullptr;
    }

    jelly::test::TempFolder root_{"jelly-repair"};
    std::unique_ptr<engine::Client> client_;
    // The repairs this client's mini-games said they finished.
    std::vector<core::SabotageKind> repaired_;
    core::Subscription held_;
};

TEST_F(RepairTest, ThreeFusesPulledOutRepairTheElectricityAndCloseTheFuseBox) {
    state().electricityFailing = true;
    auto* game = open("Task_Fusibles");
    ASSERT_NE(game, nullptr);
    const auto id = game->id();
    auto& box = *game->getComponent<FuseBoxRepair>();
    // Held still, a fuse does not come loose: the prying plays only while the pointer moves.
    auto* first = findUnder(*game, "Fusil1");
    ASSERT_NE(first, nullptr);
    pointer(centreOf(*first), false);
    pointer(centreOf(*first), true, jelly::test::framesIn(2));
    EXPECT_EQ(first->getComponent<BrokenFuse>()->times, 1);
    EXPECT_FALSE(first->getComponent<BrokenFuse>()->dropped);
    pointer(centreOf(*first), false, 2);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        pullOut(*findUnder(*game, "Fusil" + std::to_string(i)), 1.0);
        EXPECT_EQ(box.fusesRemoved, i);
    }
    // The new fuse goes in and a moment later the lights are back.
    EXPECT_TRUE(state().electricityFailing);
    EXPECT_TRUE(repaired_.empty());
    client_->frames(jelly::test::framesIn(1.3));
    EXPECT_FALSE(state().electricityFailing);
    EXPECT_EQ(repaired_, std::vector{core::SabotageKind::Lights});
    EXPECT_FALSE(isOpen(id));
}

TEST_F(RepairTest, TenSpotsRubbedAwayRepairTheTeleportSystemAndOnlyAPressedPointerWipes) {
    state().teleportFailing = true;
    auto* game = open("Task_tptask");
    ASSERT_NE(game, nullptr);
    const auto id = game->id();
    auto& panel = *game->getComponent<TeleportPanelRepair>();
    // Passing over the spots without pressing wipes nothing.
    for (int i = 1; i <= 10; ++i) pointer(centreOf(*findUnder(*game, "Mugre" + std::to_string(i))), false);
    client_->frames(jelly::test::framesIn(0.6));
    EXPECT_EQ(panel.spotsCleaned, 0);
    EXPECT_NE(findUnder(*game, "Dedo"), nullptr);
    rub(*game, 3);
    EXPECT_EQ(panel.spotsCleaned, 3);
    EXPECT_EQ(findUnder(*game, "Dedo"), nullptr) << "the finger goes with the first spot";
    rub(*game, 10);
    EXPECT_EQ(panel.spotsCleaned, 10);
    client_->frames(jelly::test::framesIn(1.3));
    EXPECT_FALSE(state().teleportFailing);
    EXPECT_EQ(repaired_, std::vector{core::SabotageKind::TeleportSystem});
    EXPECT_FALSE(isOpen(id));
}

TEST_F(RepairTest, ARepairMadeElsewhereClosesTheOpenRepairAndAReopenedOneStartsAfresh) {
    struct Case {
        const char* screen;
        bool core::GameDataStatics::*failing;
    };
    for (const Case c : {Case{"Task_Fusibles", &core::GameDataStatics::electricityFailing},
                         Case{"Task_tptask", &core::GameDataStatics::teleportFailing}}) {
        SCOPED_TRACE(c.screen);
        state().*c.failing = true;
        auto* game = open(c.screen);
        ASSERT_NE(game, nullptr);
        const auto id = game->id();
        if (std::string(c.screen) == "Task_Fusibles") pullOut(*findUnder(*game, "Fusil1"), 1.0);
        scene().destroy(*game);
        client_->frames(2);
        auto* again = open(c.screen);
        ASSERT_NE(again, nullptr);
        if (auto* box = again->getComponent<FuseBoxRepair>()) {
            EXPECT_EQ(box->fusesRemoved, 0);
        }
        EXPECT_NE(findUnder(*again, std::string(c.screen) == "Task_Fusibles" ? "Fusil1" : "Mugre1"), nullptr);
        // Somebody else repaired it: the flag falls and the screen goes at once.
        const auto againId = again->id();
        state().*c.failing = false;
        client_->frames(2);
        EXPECT_FALSE(isOpen(againId));
        EXPECT_FALSE(isOpen(id));
        EXPECT_TRUE(repaired_.empty()) << "a screen closed by another's repair repairs nothing itself";
    }
}

}  // namespace
}  // namespace jelly::tasks::test
