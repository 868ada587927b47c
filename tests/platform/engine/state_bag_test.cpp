#include "platform/engine/state_bag.h"

#include <gtest/gtest.h>

#include <string>

namespace jelly::engine::test {
namespace {

struct Score {
    int points = 0;
};

TEST(StateBagTest, EachTypeKeepsOneInstanceUntilItIsReset) {
    StateBag bag;
    bag.get<Score>().points = 3;
    bag.get<std::string>() = "kept";
    EXPECT_EQ(&bag.get<Score>(), &bag.get<Score>());
    EXPECT_EQ(bag.get<Score>().points, 3);
    bag.reset<Score>();
    EXPECT_EQ(bag.get<Score>().points, 0) << "a reset type is built afresh";
    EXPECT_EQ(bag.get<std::string>(), "kept") << "other types keep theirs";
    bag.get<Score>().points = 5;
    bag.reset<std::string>();
    EXPECT_EQ(bag.get<Score>().points, 5);
    EXPECT_TRUE(bag.get<std::string>().empty());
}

}  // namespace
}  // namespace jelly::engine::test
