#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/roles.h"
#include "sim/sim_match.h"

namespace jelly::sim {
namespace {

using Line = nlohmann::json;

// A seed of six bots in which an innocent is ejected and then the voter who pays for it.
constexpr std::uint64_t kSeed = 2;
constexpr int kPlayers = 6;
constexpr int kRounds = 2;
constexpr double kGameSecondsLimit = 10 * 60;

// What one client saw of the meetings, in order.
struct Witness {
    // Each entry is a vote table as JSON text. The library keeps object keys sorted, so equal
    // tables give equal strings whatever order the votes came in.
    std::vector<std::string> closedVotes;
    std::vector<std::tuple<int, bool, bool>> ejections;  // actor, impostor, penalty
    std::vector<int> deadAfterEjection;
};

TEST(MeetingMatchTest, BotsEjectPlayersAndEveryClientAgreesOnTheVotesTheVerdictsAndTheDeaths) {
    SimOptions options;
    options.players = kPlayers;
    options.rounds = kRounds;
    options.seed = kSeed;
    std::ostringstream out;
    std::string error;
    auto m = SimMatch::create(options, &out, error);
    ASSERT_TRUE(m) << error;
    while (static_cast<int>(m->rounds().size()) < kRounds && m->time() < kGameSecondsLimit) m->step();
    ASSERT_EQ(static_cast<int>(m->rounds().size()), kRounds) << "at " << m->time() << " s of game time";
    // The loop stops as soon as the last round is counted, and some clients log their final lines
    // a few frames later. Ten more steps let those in.
    for (int k = 0; k < 10; ++k) m->step();

    std::map<int, Witness> seen;
    std::map<int, int> roleOf;  // this round's roles, from each player's own reveal
    // Taken from client 1 only, since the tables of all clients are compared below. A voter's
    // entry is overwritten by each later meeting that lists it.
    std::map<int, int> lastVoteOf;
    std::map<int, std::vector<int>> ejectedNotYetDead;  // per client
    std::istringstream in(out.str());
    for (std::string text; std::getline(in, text);) {
        const auto l = Line::parse(text);
        const std::string kind = l["ev"];
        const int client = l["client"];
        // Lines from before a client had its actor number are not about meetings.
        if (client == 0) continue;
        auto& w = seen[client];
        if (kind == "role") {
            roleOf[client] = l["role"];
        } else if (kind == "vote_closed") {
            w.closedVotes.push_back(l["votes"].dump());
            if (client == 1)
                for (const auto& [voter, voted] : l["votes"].items()) lastVoteOf[std::stoi(voter)] = voted;
        } else if (kind == "ejected") {
            const int who = l["actor"];
            const bool impostor = l["impostor"], penalty = l["penalty"];
            w.ejections.emplace_back(who, impostor, penalty);
            // Checked while reading, because the next round's role lines replace the entries of
            // roleOf.
            EXPECT_EQ(impostor, roleOf[who] == core::Roles::Deserter) << l.dump();
            ejectedNotYetDead[client].push_back(who);
        } else if (kind == "dead") {
            // Only deaths owed by an ejection count. After an ejection of actor 4, a death of
            // actor 2 by a kill matches nothing and is passed over, and the death of 4 settles the
            // debt.
            auto& owed = ejectedNotYetDead[client];
            for (auto it = owed.begin(); it != owed.end(); ++it)
                if (*it == l["actor"].get<int>()) {
                    w.deadAfterEjection.push_back(*it);
                    // Erasing invalidates the iterator, so the loop must end here. It also means
                    // one death line settles one ejection.
                    owed.erase(it);
                    break;
                }
        }
    }
    // Also guards the use of seen.begin() on the next line.
    ASSERT_EQ(seen.size(), static_cast<size_t>(kPlayers));
    const Witness& first = seen.begin()->second;
    ASSERT_FALSE(first.ejections.empty()) << "the bots convicted somebody";
    for (const auto& [client, w] : seen) {
        SCOPED_TRACE("client " + std::to_string(client));
        EXPECT_EQ(w.closedVotes, first.closedVotes);
        EXPECT_EQ(w.ejections, first.ejections);
        // Together with the empty list below, this rules out an ejection without a death.
        EXPECT_EQ(w.deadAfterEjection.size(), w.ejections.size()) << "every ejected player was counted dead";
        EXPECT_TRUE(ejectedNotYetDead[client].empty());
    }
    // The penalty falls on a voter of the ejected innocent, right after that ejection.
    bool penaltySeen = false;
    for (size_t i = 0; i < first.ejections.size(); ++i) {
        const auto [who, impostor, penalty] = first.ejections[i];
        if (!penalty) continue;
        penaltySeen = true;
        // The index is unsigned, so i - 1 would wrap round at 0. A penalty also needs an ejection
        // before it: for example (3, false, false) and then (5, false, true), where actor 5 pays
        // for having voted for 3.
        ASSERT_GT(i, 0u);
        const auto [ejected, wasImpostor, wasPenalty] = first.ejections[i - 1];
        EXPECT_FALSE(wasImpostor);
        EXPECT_FALSE(wasPenalty);
        EXPECT_FALSE(impostor);
        EXPECT_EQ(lastVoteOf[who], ejected) << "the one who pays voted for the ejected innocent";
    }
    EXPECT_TRUE(penaltySeen);
}

}  // namespace
}  // namespace jelly::sim
