#include <gtest/gtest.h>

#include <map>
#include <string>

#include "protocol/player_keys.h"
#include "sim/sim_match.h"

namespace jelly::bots {
namespace {

// Counts, as one client hears them, the changes of every player's colour.
struct ColourWrites : realtime::RealtimeListener {
    std::map<std::int32_t, int> byActor;
    void onPlayerPropertiesChanged(const realtime::Player& p, const realtime::Properties& changed) override {
        if (changed.count(std::string(protocol::PlayerKeys::MyColor)) != 0) ++byActor[p.actorNumber];
    }
};

struct ClashCase {
    std::string name;
    std::string chaos;
    friend void PrintTo(const ClashCase& c, std::ostream* os) { *os << c.name; }
};

class ColourClashTest : public ::testing::TestWithParam<ClashCase> {};

// Ten players come in with colours drawn at random, so several clash; each settles its own in a few writes
// instead of publishing again at every clash it hears of, also when the changes arrive late and out of step.
TEST_P(ColourClashTest, EveryPlayerSettlesItsColourInAFewWrites) {
    sim::SimOptions options;
    options.players = 10;
    options.seed = 7;
    options.chaos = GetParam().chaos;
    std::string error;
    auto m = sim::SimMatch::create(options, nullptr, error);
    ASSERT_TRUE(m) << error;
    ColourWrites writes;
    auto& host = m->players().front()->network();
    host.addListener(writes);
    while (m->time() < 40 && !m->roundRunning()) m->step();
    host.removeListener(writes);
    ASSERT_EQ(writes.byActor.size(), 10u) << "every player published a colour";
    std::map<std::int32_t, int> colours;
    for (const auto* p : host.players()) {
        const auto it = p->properties.find(std::string(protocol::PlayerKeys::MyColor));
        ASSERT_NE(it, p->properties.end());
        const int colour = static_cast<int>(*it->second.number());
        EXPECT_EQ(colours.count(colour), 0u) << "two players kept colour " << colour;
        colours[colour] = p->actorNumber;
    }
    constexpr int kMaxWritesPerPlayer = 8;
    for (const auto& [actor, count] : writes.byActor)
        EXPECT_LE(count, kMaxWritesPerPlayer) << "actor " << actor;
}

INSTANTIATE_TEST_SUITE_P(Links, ColourClashTest,
                         ::testing::Values(ClashCase{"Clean", ""}, ClashCase{"Slow", "100,20,0.1"}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace jelly::bots
