#include "round/role_counts.h"

#include <gtest/gtest.h>

#include "core/hack_points.h"
#include "core/room_rule_values.h"
#include "round/start_sequence.h"

namespace jelly::core {
namespace {

struct Case {
    int players;
    float deserters, enabledet;
    int des, det, ino;
};

TEST(RoleCounts, ByRoomSizeAndRules) {
    const Case cases[] = {
        {5, 2, 1, 1, 0, 9},  {6, 2, 1, 2, 1, 7},       {6, 1, 1, 1, 1, 8},
        {10, 2, 0, 2, 0, 8}, {6, 1.9f, 0.5f, 1, 0, 9},
    };
    for (const auto& c : cases) {
        RoomRuleValues rules;
        rules.ruleValues["deserters"] = c.deserters;
        rules.ruleValues["enabledet"] = c.enabledet;
        auto r = round::RoleCounts::forRoom(c.players, rules);
        EXPECT_EQ(r.deserters, c.des) << c.players << " " << c.deserters;
        EXPECT_EQ(r.detective, c.det) << c.players << " " << c.enabledet;
        EXPECT_EQ(r.innocents, c.ino);
    }
}

TEST(RoleCounts, PointSettingsBecomeTokens) {
    EXPECT_EQ(round::StartSequence::pointsToken(1), HackPoints::One);
    EXPECT_EQ(round::StartSequence::pointsToken(2), HackPoints::Two);
    for (int other : {0, 3, -1}) EXPECT_EQ(round::StartSequence::pointsToken(other), HackPoints::Zero);
    EXPECT_NE(HackPoints::Zero, HackPoints::One);
    EXPECT_NE(HackPoints::One, HackPoints::Two);
}

}  // namespace
}  // namespace jelly::core
