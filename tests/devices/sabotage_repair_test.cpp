#include <string>
#include <vector>

#include "core/event_router.h"
#include "core/match_event_hub.h"
#include "core/match_values.h"
#include "core/sabotage.h"
#include "core/task_templates_by_id.h"
#include "devices/hacking.h"
#include "sabotage_match.h"
#include "support/run_until.h"
#include "tasks/minigames/fuse_box_repair.h"
#include "tasks/minigames/repair_tunables.h"
#include "tasks/minigames/teleport_panel_repair.h"
#include "tasks/task_match_events.h"

namespace jelly::devices {
namespace {

class SabotageRepairTest : public testing::SabotageMatch {};

// Each sabotage with the repair mini-game of its row, and what finishing that mini-game takes.
struct RepairCase {
    core::SabotageKind kind;
    void (*finish)(engine::GameObject& screen);
};

TEST_F(SabotageRepairTest, EachSabotageBreaksForEverybodyAndItsRepairMiniGameEndsItOnEveryClient) {
    const RepairCase cases[] = {
        {core::SabotageKind::Lights,
         [](engine::GameObject& screen) {
             for (int i = 0; i < tasks::RepairTunables::fuseCount; ++i)
                 screen.getComponent<tasks::FuseBoxRepair>()->fuseRemoved();
         }},
        {core::SabotageKind::TeleportSystem,
         [](engine::GameObject& screen) {
             for (int i = 0; i < tasks::RepairTunables::dirtToClean; ++i)
                 screen.getComponent<tasks::TeleportPanelRepair>()->spotCleaned();
         }},
    };
    // Client 1 is the deserter; client 2 is the innocent who repairs.
    play({2, 0, 2});
    const auto repairer = net_.session(2).network().localActor();
    std::vector<tasks::RepairDone> done;
    held_.push_back(core::MatchEventHub::of<tasks::RepairDone>(client(2)).subscribe(
        [&](const tasks::RepairDone& e) { done.push_back(e); }));
    for (const auto& c : cases) {
        const auto& row = core::Sabotage::of(c.kind);
        SCOPED_TRACE(std::string(row.logName));
        for (auto& seen : changes_) seen.clear();
        done.clear();
        Hacking::startSabotage(client(1), c.kind, false);
        net_.frames(jelly::test::framesIn(2));
        ASSERT_EQ(shownEverywhere(), row.logName);
        for (size_t k = 0; k < 3; ++k) {
            const auto& s = core::GameData::statics(client(k));
            const float vision = core::MatchValues::values(client(k)).currentVisionDistance;
            if (row.hasAlarm()) {
                // The alarm counts down from its full time, and the light stays.
                EXPECT_LT(s.teleportAlarmLeft, row.alarmSeconds) << k;
                EXPECT_GE(s.teleportAlarmLeft, row.alarmSeconds - 3) << k;
                EXPECT_FLOAT_EQ(vision, 14.0f) << k;
            } else {
                // The innocents are in the dark; the deserter sees as before.
                EXPECT_EQ(vision < 6.0f, k != 1) << k;
            }
        }

        // The repair point opens the template its task id names.
        const auto repairScreen =
            client(2).state().get<core::TaskTemplatesById>().templateFor(row.repairTask);
        auto* screen = client(2).scene().instantiate(repairScreen);
        ASSERT_NE(screen, nullptr);
        const auto id = screen->id();
        net_.frames(2);
        const auto sent = core::EventRouter::of(client(2)).counters().sent;
        c.finish(*screen);
        // The swipe and the put play first; the sabotage holds until they have.
        net_.frames(jelly::test::framesIn(0.5));
        EXPECT_TRUE(done.empty());
        EXPECT_EQ(shownEverywhere(), row.logName);
        net_.frames(jelly::test::framesIn(1.3));
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0].kind, c.kind);
        EXPECT_EQ(shownEverywhere(), "");
        EXPECT_EQ(core::EventRouter::of(client(2)).counters().sent, sent + 1) << "one fix event";
        EXPECT_EQ(client(2).scene().findById(id), nullptr);
        for (size_t k = 0; k < 3; ++k) {
            ASSERT_EQ(changes_[k].size(), 2u) << k;
            EXPECT_EQ(changes_[k][1].kind, c.kind) << k;
            EXPECT_EQ(changes_[k][1].by, repairer) << k;
            EXPECT_FALSE(changes_[k][1].active) << k;
        }
    }
}

}  // namespace
}  // namespace jelly::devices
