/*
 * Checks a container that holds at most one object per type: get() builds it on first use, find()
 * just looks, and reset() drops it without touching the other types.
 */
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
    // Two calls must give the same address, so references from get() see each other's changes.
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

TEST(StateBagTest, FindOnlyReadsAndNeverBuilds) {
    StateBag bag;
    // A const view of the same bag: find() must work through it, and whatever bag builds or resets
    // shows up here at once.
    const StateBag& reader = bag;
    EXPECT_EQ(reader.find<Score>(), nullptr) << "nothing is there before a get()";
    EXPECT_EQ(reader.find<Score>(), nullptr) << "and asking did not build one";
    bag.get<Score>().points = 4;
    ASSERT_NE(reader.find<Score>(), nullptr);
    EXPECT_EQ(reader.find<Score>(), &bag.get<Score>());
    EXPECT_EQ(reader.find<Score>()->points, 4);
    bag.reset<Score>();
    EXPECT_EQ(reader.find<Score>(), nullptr) << "a reset type is gone until the next get()";
    EXPECT_EQ(reader.find<std::string>(), nullptr);
}

}  // namespace
}  // namespace jelly::engine::test
