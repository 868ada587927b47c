#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bots/perception.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/sabotage.h"
#include "devices/hack_screens.h"
#include "devices/hacking_names.h"
#include "devices/repair_pointer.h"
#include "harness/local_network.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"
#include "support/temp_folder.h"

namespace jelly::bots {
namespace {

constexpr engine::Vec2 kLightsSpot{3, 4};
constexpr engine::Vec2 kTeleportSpot{-6, 2};

// The bots find the repair spot from the pointer's screen as a player reads it, not from the pointer's
// insides, so a screen that is built but never shown, or hidden again, must lead nowhere.
class RepairPointerReadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& s = net_.addSession("p", root_, 3);
        session_ = &s;
        s.client().registerScene(1, "Game", [](engine::Scene& scene) {
            auto spot = [&](std::string_view tag, engine::Vec2 at) {
                auto& o = scene.createObject(std::string(tag));
                o.setTag(std::string(tag));
                o.setPosition(engine::Vec3{at.x, at.y, 0});
            };
            spot(core::Sabotage::of(core::SabotageKind::Lights).repairSpot, kLightsSpot);
            spot(core::Sabotage::of(core::SabotageKind::TeleportSystem).repairSpot, kTeleportSpot);
            devices::HackScreens::buildPointer(scene, nullptr);
        });
        s.client().loadScene(1);
    }
    devices::RepairPointer& pointer() {
        auto* screen = session_->client().scene().find(std::string(devices::HackingNames::pointerScreen));
        return *screen->getComponent<devices::RepairPointer>();
    }
    std::optional<engine::Vec2> repairAt() { return eyes_.look(*session_).repairAt; }

    jelly::test::TempFolder root_{"jelly-repair-reading"};
    harness::LocalNetwork net_;
    session::GameSession* session_ = nullptr;
    Perception eyes_;
};

TEST_F(RepairPointerReadingTest, TheShownWarningLeadsToItsOwnSpotAndNothingElseLeadsAnywhere) {
    EXPECT_FALSE(repairAt()) << "built, with every part still switched on and its texts empty";

    struct Case {
        core::SabotageKind kind;
        engine::Vec2 spot;
    };
    for (const Case c : {Case{core::SabotageKind::Lights, kLightsSpot},
                         Case{core::SabotageKind::TeleportSystem, kTeleportSpot}}) {
        // The system is failing while its pointer shows, as the sabotage code has it; else the teleport's
        // alarm hides the pointer at once.
        auto& statics = core::GameData::statics(session_->client());
        statics.gameState = core::GameStates::Playing;
        statics.*core::Sabotage::of(c.kind).failing = true;
        // The pointer is shown where the sabotage code puts it, above the spot.
        pointer().show(engine::Vec3{c.spot.x + 0.5f, c.spot.y + 1.5f, 0}, c.kind);
        const auto at = repairAt();
        ASSERT_TRUE(at) << static_cast<int>(c.kind);
        EXPECT_FLOAT_EQ(at->x, c.spot.x);
        EXPECT_FLOAT_EQ(at->y, c.spot.y);
        pointer().hide();
        statics.*core::Sabotage::of(c.kind).failing = false;
        EXPECT_FALSE(repairAt()) << "hidden after " << static_cast<int>(c.kind);
    }
}

}  // namespace
}  // namespace jelly::bots
