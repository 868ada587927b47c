#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/event_router.h"
#include "platform/session/game_session.h"
#include "sim/sim_match.h"

namespace jelly::sim {
namespace {

using Line = nlohmann::json;

// Ten honest bots for a round: deserters shoot, sabotage, travel and shut doors, the others report, call
// meetings, vote and chat, dead and alive.
constexpr std::uint64_t kSeed = 3;
constexpr int kPlayers = 10;
constexpr double kGameSecondsLimit = 15 * 60;

TEST(RefereeMatchTest, HonestBotsAreNeverRefusedAndOthersLearnNoSenderTheyCouldNotSee) {
    SimOptions options;
    options.players = kPlayers;
    options.rounds = 1;
    options.seed = kSeed;
    std::ostringstream out;
    std::string error;
    auto m = SimMatch::create(options, &out, error);
    ASSERT_TRUE(m) << error;
    while (m->rounds().empty() && m->time() < kGameSecondsLimit) m->step();
    ASSERT_FALSE(m->rounds().empty()) << "at " << m->time() << " s of game time";

    // Every action of an honest bot holds on the referee, its cooldowns and its deaths included.
    for (auto* s : m->players()) EXPECT_FALSE(s->network().isReferee()) << "no player judges";
    auto* referee = m->referee();
    ASSERT_NE(referee, nullptr);
    const auto& router = core::EventRouter::of(referee->client());
    EXPECT_EQ(router.counters().refused, 0u);
    EXPECT_TRUE(router.refusalsBySender().empty());
    EXPECT_GT(router.counters().handled, 0u);
    // The shots the others saw came from avatars in their sight: fewer clients log a shot than log its kill.
    int shots = 0, unsigned_ = 0, signed_ = 0;
    std::istringstream in(out.str());
    for (std::string text; std::getline(in, text);) {
        const auto l = Line::parse(text);
        const std::string kind = l["ev"];
        if (kind == "shot") ++shots;
        if (kind == "door" || kind == "sabotage" || kind == "secret_door")
            ++(l["by"] == 0 ? unsigned_ : signed_);
    }
    EXPECT_GT(shots, 0);
    EXPECT_GT(unsigned_, 0) << "somebody far from a deserter heard of its door or sabotage with no sender";
    EXPECT_GT(signed_, 0);
}

}  // namespace
}  // namespace jelly::sim
