#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/room_rule_values.h"
#include "harness/local_network.h"
#include "lobby/room_rules_sync.h"
#include "platform/engine/client.h"
#include "protocol/room_keys.h"
#include "support/room_of_players.h"
#include "support/temp_folder.h"

namespace jelly::lobby {
namespace {

using realtime::Value;

// Two members of a room whose match scene holds the RoomRulesSync component.
class RoomRulesSyncLiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        jelly::test::RoomPlan plan(2, root_, "R");
        plan.firstSeed = 5;
        plan.setUpClient = [](session::GameSession& s) {
            s.client().registerScene(2, "Game", [](engine::Scene& scene) {
                scene.createObject("DataRoom").addComponent<RoomRulesSync>();
            });
        };
        auto& options = plan.options;
        for (const auto& r : protocol::kRoomSettings)
            options.initialProperties[std::string(r.key)] = Value(r.defaultValue);
        options.initialProperties["votetime"] = Value(70.0f);
        // A rule held with another kind stops the load there.
        options.initialProperties["complex"] = Value(std::int32_t{3});
        ASSERT_TRUE(jelly::test::fillRoom(net_, plan));
        net_.frames(3);
    }
    core::RoomRuleValues& rules(int i) {
        return net_.session(static_cast<size_t>(i)).client().state().get<core::RoomRuleValues>();
    }

    jelly::test::TempFolder root_{"jelly-dataroom"};
    harness::LocalNetwork net_;
};

TEST_F(RoomRulesSyncLiveTest, LoadsAtTheMatchStartAndTakesOnlyTheEditorsChanges) {
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rules(i).value("rechargetime"), 20.0f);
        EXPECT_EQ(rules(i).value("penalizacion"), 1.0f);
        EXPECT_EQ(rules(i).value("complex"), 1.0f) << "the load stops at the rule that is not a float";
        EXPECT_EQ(rules(i).value("votetime"), 1.0f) << "and the rules after it keep their values";
    }
    auto& host = net_.session(0).network();
    host.setRoomProperties({{"C3", Value(std::int32_t{0})}, {"rechargetime", Value(35.0f)}});
    net_.frames(5);
    EXPECT_EQ(rules(1).value("rechargetime"), 20.0f) << "a change without the editor's marker";
    host.setRoomProperties(
        {{"customroom", Value(std::int32_t{1})}, {"rechargetime", Value(40.0f)}, {"other", Value(3.0f)}});
    net_.frames(5);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rules(i).value("rechargetime"), 40.0f) << "the host takes its own change too";
        EXPECT_EQ(rules(i).ruleValues.count("other"), 0u);
    }
}

}  // namespace
}  // namespace jelly::lobby
