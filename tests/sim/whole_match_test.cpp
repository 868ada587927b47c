#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/roles.h"
#include "sim/sim_match.h"
#include "sim/sim_runner.h"

namespace jelly::sim {
namespace {

using Line = nlohmann::json;

// The fixed match of this test: its log's hash as recorded. A change of what bots or the game do changes it;
// when that is on purpose, record the hash the failure prints.
constexpr std::uint64_t kRecordedHash = 0x625556c772a7791aull;
constexpr int kPlayers = 5;
constexpr int kRounds = 2;
// A seed whose two rounds end one each way, with one task per player, a short kill cooldown and short
// meetings, in which the deserters sabotage and the innocents repair, and one meeting ejects a player.
constexpr std::uint64_t kSeed = 5;
constexpr double kGameSecondsLimit = 5 * 60;

std::vector<Line> linesOf(const std::string& text) {
    std::vector<Line> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(Line::parse(line));
    return lines;
}

TEST(WholeMatchTest, BotsPlayRoundsWithStepsAndKillsAndTheSameSeedGivesTheRecordedLog) {
    SimOptions options;
    options.players = kPlayers;
    options.rounds = kRounds;
    options.seed = kSeed;
    options.settings = {"normal=1", "rechargetime=10", "discusstime=10", "votetime=10"};
    std::ostringstream out;
    std::string error;
    auto m = SimMatch::create(options, &out, error);
    ASSERT_TRUE(m) << error;
    while (static_cast<int>(m->rounds().size()) < kRounds && m->time() < kGameSecondsLimit) m->step();
    ASSERT_EQ(static_cast<int>(m->rounds().size()), kRounds) << "at " << m->time() << " s of game time";
    // The host takes its own ending at once; the others' round_end lines follow a frame or so later.
    for (int k = 0; k < 10; ++k) m->step();

    const std::int32_t host = m->players().front()->network().localActor();
    const auto lines = linesOf(out.str());
    std::map<std::string, int> kinds;
    std::map<int, std::int32_t> roleOf;      // by actor, as each player's own reveal showed it
    std::map<std::string, float> hostEdits;  // the settings the host's editor changed, as its copy took them
    std::set<int> stepMakers;
    int kills = 0, roundStarts = 0;
    for (const auto& l : lines) {
        const std::string kind = l["ev"];
        ++kinds[kind];
        const int client = l["client"];
        if (kind == "settings" && client == host) hostEdits[l["key"]] = l["value"];
        if (kind == "round_start") {
            ++roundStarts;
            EXPECT_EQ(l["players"].size(), static_cast<size_t>(kPlayers));
            EXPECT_EQ(l["settings"].size(), 13u);
            EXPECT_EQ(l["settings"]["normal"], 1.0) << "the host's setting reached the room";
        } else if (kind == "role") {
            EXPECT_EQ(l["actor"], client) << "a player sees only its own role";
            roleOf[client] = l["role"];
        } else if (kind == "step") {
            EXPECT_EQ(l["by"], client);
            EXPECT_NE(roleOf[client], core::Roles::Deserter);
            stepMakers.insert(client);
            const int completed = l["completed"];
            EXPECT_GT(completed, 0);
            EXPECT_LE(completed, l["total"].get<int>());
            const int task = l["task"];
            EXPECT_TRUE(task >= 1 && task <= 8) << "the step names its task: " << l.dump();
        } else if (kind == "kill" && client == host) {
            ++kills;
            // A client that could not see the shooter is not told who shot (0).
            if (l["shooter"].get<int>() != 0) {
                EXPECT_EQ(roleOf[l["shooter"].get<int>()], core::Roles::Deserter) << l.dump();
            }
            EXPECT_NE(roleOf[l["victim"].get<int>()], core::Roles::Deserter) << l.dump();
        } else if (kind == "round_end") {
            EXPECT_TRUE(l["result"] == "win" || l["result"] == "lose") << l.dump();
            EXPECT_TRUE(l.contains("reason"))
                << "every client tells why, as its result screen does: " << l.dump();
        }
    }
    // Every bot came in through the lobby and every round started and ended on every client.
    // The host set every rule with the room info window's controls.
    EXPECT_EQ(hostEdits,
              (std::map<std::string, float>{
                  {"discusstime", 10.0f}, {"normal", 1.0f}, {"rechargetime", 10.0f}, {"votetime", 10.0f}}));
    EXPECT_EQ(kinds["room_created"], 1);
    EXPECT_EQ(kinds["room_joined"], kPlayers);
    EXPECT_EQ(roundStarts, kRounds * kPlayers);
    EXPECT_EQ(kinds["round_end"], kRounds * kPlayers);
    EXPECT_GE(stepMakers.size(), 3u) << "innocents completed steps";
    EXPECT_GT(kills, 0) << "the deserters killed";
    EXPECT_GT(kinds["sabotage"], 0) << "the deserters sabotaged";
    EXPECT_GT(kinds["repair"], 0) << "the sabotages were repaired";
    // Bodies were reported or emergencies called, and every client saw each meeting through to its verdict.
    EXPECT_GT(kinds["meeting"], 0);
    EXPECT_EQ(kinds["meeting"] % kPlayers, 0) << "every client had every meeting";
    EXPECT_EQ(kinds["vote_closed"], kinds["meeting"]);
    EXPECT_GE(kinds["vote_void"] + kinds["ejected"], kinds["meeting"]) << "every meeting had a verdict";
    EXPECT_GT(kinds["vote"], 0);
    EXPECT_GT(kinds["ejected"], 0) << "a meeting convicted somebody";
    EXPECT_EQ(kinds["ejected"] % kPlayers, 0) << "every client saw each ejection";
    std::set<std::string> results;
    for (const auto& r : m->rounds()) results.insert(r.result);
    EXPECT_EQ(results, (std::set<std::string>{"lose", "win"}));
    for (const auto& r : m->rounds()) {
        EXPECT_TRUE(r.reason == "tasks" || r.reason == "no_deserters" || r.reason == "deserters_majority" ||
                    r.reason == "teleport_alarm")
            << r.reason;
        EXPECT_GT(r.seconds, 0);
    }
    EXPECT_EQ(m->log().hash(), kRecordedHash)
        << "the match changed; if on purpose, record 0x" << std::hex << m->log().hash();
}

TEST(WholeMatchTest, ARoundThatDoesNotComeInTimeFailsWithExitCodeOne) {
    SimOptions options;
    options.players = 3;
    options.maxMinutes = 0.1;
    std::ostringstream out, err;
    EXPECT_EQ(runSim(options, out, err), 1);
    EXPECT_NE(err.str().find("round 1 did not start within 0.1 game minutes"), std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace jelly::sim
