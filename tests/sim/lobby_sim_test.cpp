#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "sim/sim_match.h"

namespace jelly::sim {
namespace {

using Line = nlohmann::json;

// Plays until the first round has ended; the log's lines.
std::vector<Line> playOneRound(SimOptions options) {
    std::ostringstream out;
    std::string error;
    auto m = SimMatch::create(options, &out, error);
    // EXPECT and a plain return, because gtest's ASSERT macros work only in functions that return
    // void.
    EXPECT_TRUE(m) << error;
    if (!m) return {};
    while (m->rounds().empty() && m->time() < 300) m->step();
    EXPECT_EQ(m->rounds().size(), 1u) << "at " << m->time() << " s";
    std::vector<Line> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(Line::parse(line));
    return lines;
}

TEST(LobbySimTest, TheHostSetsRulesWithTheEditorAndTheOthersPickTheRoomFromTheList) {
    SimOptions options;
    options.players = 4;
    options.seed = 11;
    options.find = "list";
    options.settings = {"deserters=2", "penalizacion=0", "inovision=0.75", "votetime=90"};
    const auto lines = playOneRound(options);
    std::map<std::string, double> hostEdits;
    // Holds how many clients had joined whenever a roomless client saw a room listed, for example
    // 1 while only the host was in. Repeated sightings collapse, and one entry is enough for the
    // check at the end.
    std::set<int> listedBeforeJoining;
    std::set<int> joined;
    bool started = false;
    for (const auto& l : lines) {
        const std::string kind = l["ev"];
        const int client = l["client"];
        if (kind == "settings" && client == 1) hostEdits[l["key"]] = l["value"];
        // A client out of any room logs as 0; the entry it saw is what it then pressed.
        if (kind == "room_listed" && client == 0 && l["rooms"] >= 1)
            listedBeforeJoining.insert(static_cast<int>(joined.size()));
        if (kind == "room_joined") joined.insert(client);
        // One client's copy is enough here, and started proves that the checks inside were
        // reached.
        if (kind == "round_start" && client == 1) {
            started = true;
            const auto& s = l["settings"];
            EXPECT_EQ(s["deserters"], 2.0);
            EXPECT_EQ(s["penalizacion"], 0.0);
            EXPECT_EQ(s["inovision"], 0.75);
            EXPECT_EQ(s["votetime"], 90.0);
            EXPECT_EQ(s["rechargetime"], 20.0) << "what was not asked for keeps its default";
        }
    }
    EXPECT_TRUE(started);
    // The whole map is compared, so an edit of a rule that was not asked for fails too. Exact
    // comparison works because 0.75 has an exact binary form.
    EXPECT_EQ(hostEdits, (std::map<std::string, double>{
                             {"deserters", 2}, {"penalizacion", 0}, {"inovision", 0.75}, {"votetime", 90}}));
    EXPECT_EQ(joined.size(), 4u);
    EXPECT_FALSE(listedBeforeJoining.empty()) << "the others saw the room in their list";
}

}  // namespace
}  // namespace jelly::sim
