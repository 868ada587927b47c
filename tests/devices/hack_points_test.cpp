#include "core/hack_points.h"

#include <gtest/gtest.h>

#include <string_view>

#include "devices/hack_tablet.h"
#include "devices/hacking.h"

namespace jelly::devices {
namespace {

using core::HackPoints;

// The purse before and after one reward or one spending, for every token.
struct PurseCase {
    std::string_view purse;
    std::string_view token;
    int afterReward;
    int afterSpending;
};

TEST(HackPointsTest, RewardsAndSpendingMoveThePurseAsTheCostTableSays) {
    const PurseCase cases[] = {
        // A one-point reward adds one up to two; a one-point spending empties any purse (two go to none).
        {HackPoints::Zero, HackPoints::One, 1, 0},
        {HackPoints::One, HackPoints::One, 2, 0},
        {HackPoints::Two, HackPoints::One, 2, 0},
        // The two-point token sets two, and as a cost it empties only a purse of two.
        {HackPoints::Zero, HackPoints::Two, 2, 0},
        {HackPoints::One, HackPoints::Two, 2, 1},
        {HackPoints::Two, HackPoints::Two, 2, 0},
        // A purse that holds no token counts as empty.
        {"3", HackPoints::One, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.purse) + " with " + std::string(c.token));
        EXPECT_EQ(HackPoints::count(HackPoints::afterReward(c.purse, c.token)), c.afterReward);
        EXPECT_EQ(HackPoints::count(HackPoints::afterSpending(c.purse, c.token)), c.afterSpending);
    }
}

TEST(HackPointsTest, TheRewardNoticeSpeaksTheSelectedLanguageOnly) {
    EXPECT_EQ(Hacking::rewardNotice(HackPoints::One, 0),
              "You have received <color=green>1 hack point</color> as a reward.");
    EXPECT_EQ(Hacking::rewardNotice(HackPoints::Two, 0),
              "You have received <color=green>2 hack points</color> as a reward.");
    EXPECT_EQ(Hacking::rewardNotice(HackPoints::One, 1),
              "Has recibido <color=green>1 punto</color> de hackeo como recompensa.");
    EXPECT_EQ(Hacking::rewardNotice(HackPoints::Two, 1),
              "Has recibido <color=green>2 puntos</color> de hackeo como recompensa.");
    EXPECT_EQ(Hacking::rewardNotice(HackPoints::One, 2), "");
    EXPECT_EQ(Hacking::rewardNotice(HackPoints::Zero, 0), "");
    EXPECT_EQ(HackTablet::pointsText(2), "Tienes: <b><color=orange> 2 puntos </color></b>");
}

}  // namespace
}  // namespace jelly::devices
