#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/roles.h"
#include "sim/sim_match.h"

namespace jelly::sim {
namespace {

using Line = nlohmann::json;

// Eight bots, so that the room has a detective; in this seed's first round the detective scans a player
// standing near it.
constexpr std::uint64_t kSeed = 44;
constexpr int kPlayers = 8;
constexpr double kLimit = 200;

TEST(DetectiveScanTest, TheDetectiveBotScansAPlayerNearItAndEveryClientSeesTheTrueVerdict) {
    SimOptions options;
    options.players = kPlayers;
    options.seed = kSeed;
    std::ostringstream out;
    std::string error;
    auto m = SimMatch::create(options, &out, error);
    ASSERT_TRUE(m) << error;
    auto scans = [&] {
        int n = 0;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) n += l.find("\"ev\":\"scan\"") != std::string::npos;
        return n;
    };
    while (scans() < kPlayers && m->time() < kLimit) m->step();
    ASSERT_EQ(scans(), kPlayers) << "every client shows one verdict by " << m->time() << " s";

    std::map<int, int> roleOf;
    std::map<int, std::vector<int>> pointsOf;
    int detective = -1;
    std::vector<Line> verdicts;
    std::istringstream in(out.str());
    for (std::string text; std::getline(in, text);) {
        const auto l = Line::parse(text);
        const int client = l["client"];
        if (l["ev"] == "role") {
            roleOf[client] = l["role"];
            if (l["role"] == core::Roles::Detective) detective = client;
        } else if (l["ev"] == "points") {
            pointsOf[client].push_back(l["points"]);
        } else if (l["ev"] == "scan") {
            verdicts.push_back(l);
        }
    }
    ASSERT_NE(detective, -1);
    // The detective's tablet shows the verdict first; the others' notices follow 2.5 s later.
    ASSERT_EQ(verdicts.front()["client"], detective);
    const int target = verdicts.front()["target"];
    EXPECT_NE(target, detective);
    const std::string truth = roleOf[target] == core::Roles::Deserter ? "impostor" : "innocent";
    for (const auto& v : verdicts) {
        EXPECT_EQ(v["target"], target);
        EXPECT_EQ(v["verdict"], truth);
        if (v["client"] != detective) {
            EXPECT_NEAR(v["t"].get<double>() - verdicts.front()["t"].get<double>(), 2.5, 0.1) << v.dump();
        }
    }
    // The scan was paid for: the detective's purse ended empty.
    ASSERT_FALSE(pointsOf[detective].empty());
    EXPECT_EQ(pointsOf[detective].back(), 0);
}

}  // namespace
}  // namespace jelly::sim
