#include "matchlog/match_log.h"

#include <gtest/gtest.h>

#include <sstream>

namespace jelly::matchlog {
namespace {

TEST(MatchLogTest, EachLineIsOneObjectWithTimeClientKindAndFields) {
    std::ostringstream out;
    MatchLog log(&out);
    int observed = 0;
    log.observe([&](const MatchLog::Line& l) { observed += l["ev"] == "kill" ? 1 : 0; });
    log.write(12.3456, 1, 1, "kill", {{"victim", 3}, {"shooter", 2}});
    log.write(0, 2, 2, "round_start", {{"players", {1, 2}}, {"settings", {{"deserters", 1.0}}}});
    EXPECT_EQ(out.str(),
              "{\"t\":12.35,\"client\":1,\"cid\":1,\"ev\":\"kill\",\"victim\":3,\"shooter\":2}\n"
              "{\"t\":0.0,\"client\":2,\"cid\":2,\"ev\":\"round_start\",\"players\":[1,2],\"settings\":"
              "{\"deserters\":1.0}}\n");
    EXPECT_EQ(observed, 1);
    EXPECT_EQ(log.lines(), 2u);
}

TEST(MatchLogTest, TheHashFollowsEveryLineAndItsOrder) {
    MatchLog a, b, c;
    a.write(1, 1, 1, "dead", {{"actor", 2}});
    a.write(2, 1, 1, "dead", {{"actor", 3}});
    b.write(1, 1, 1, "dead", {{"actor", 2}});
    b.write(2, 1, 1, "dead", {{"actor", 3}});
    c.write(2, 1, 1, "dead", {{"actor", 3}});
    c.write(1, 1, 1, "dead", {{"actor", 2}});
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a.hash(), c.hash());
}

// Rows written before a client has an actor number (the lobby's) still say whose they are.
TEST(MatchLogTest, WritersAreNumberedInTheOrderTheyStart) {
    MatchLog log;
    EXPECT_EQ(log.addWriter(), 1);
    EXPECT_EQ(log.addWriter(), 2);
    EXPECT_EQ(log.addWriter(), 3);
}

}  // namespace
}  // namespace jelly::matchlog
