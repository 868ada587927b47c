#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "content/scene_names.h"
#include "sim/sim_match.h"

namespace jelly::bots {
namespace {

bool allInTheRoom(sim::SimMatch& m) {
    const auto players = m.players();
    const std::string code =
        players.front()->network().inRoom() ? players.front()->network().room()->name : "";
    if (code.empty()) return false;
    for (auto* s : players)
        if (!s->network().inRoom() || s->network().room()->name != code ||
            s->client().scene().name() != content::SceneNames::game)
            return false;
    return true;
}

TEST(LobbyBotsTest, TheHostCreatesTheRoomAndEveryOtherBotTypesItsCode) {
    sim::SimOptions options;
    options.players = 4;
    options.seed = 3;
    std::string error;
    std::ostringstream out;
    auto m = sim::SimMatch::create(options, &out, error);
    ASSERT_TRUE(m) << error;
    for (int i = 0; i < 60 * 60 && !allInTheRoom(*m); ++i) m->step();
    ASSERT_TRUE(allInTheRoom(*m)) << "code on the board: \"" << m->board().code << "\"";
    EXPECT_EQ(m->board().code, m->players().front()->network().room()->name);
    EXPECT_TRUE(m->players().front()->network().isHost());

    // Every client logged its way in; only the creator logged a creation.
    std::set<int> joined, created;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j["ev"] == "room_joined") joined.insert(j["client"].get<int>());
        if (j["ev"] == "room_created") created.insert(j["client"].get<int>());
        if (j["ev"] == "room_joined" || j["ev"] == "room_created") {
            EXPECT_EQ(j["room"], m->board().code);
        }
    }
    EXPECT_EQ(joined.size(), 4u);
    EXPECT_EQ(created, std::set<int>{m->players().front()->network().localActor()});
}

}  // namespace
}  // namespace jelly::bots

namespace jelly::bots {
namespace {

std::uint64_t logHash(std::uint64_t seed) {
    sim::SimOptions options;
    options.players = 4;
    options.seed = seed;
    std::string error;
    auto m = sim::SimMatch::create(options, nullptr, error);
    EXPECT_TRUE(m) << error;
    if (!m) return 0;
    while (m->time() < 12) m->step();
    EXPECT_GT(m->log().lines(), 6u);
    return m->log().hash();
}

TEST(SimDeterminismTest, TheSameSeedGivesTheSameLog) {
    EXPECT_EQ(logHash(11), logHash(11));
    EXPECT_NE(logHash(11), logHash(12)) << "the seed reaches the room code at least";
}

}  // namespace
}  // namespace jelly::bots
