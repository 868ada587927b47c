#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "appearance/save_load.h"
#include "bots/bot_tunables.h"
#include "sim/sim_match.h"
#include "sim/sim_runner.h"

namespace jelly::sim {
namespace {

// Counts the lines that start with "round ". The search is tied to position 0, so a line with the
// word further along adds nothing.
int roundLines(const std::string& out) {
    int n = 0;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) n += line.rfind("round ", 0) == 0 ? 1 : 0;
    return n;
}

// Ten bots over the in-process transport at 100 ms plus or minus 20 with a tenth of every channel's sends
// lost: the reliable messages come late but all come, so every round ends.
TEST(IncidentsTest, TenBotsOnASlowLossyLinkFinishEveryRound) {
    SimOptions options;
    options.players = 10;
    options.rounds = 3;
    options.seed = 2;
    // Bots take their time over late messages: the bound is the longest round a stuck room would pass.
    options.maxMinutes = 10;
    options.chaos = "100,20,10%";
    std::ostringstream out, err;
    EXPECT_EQ(runSim(options, out, err), 0) << err.str();
    EXPECT_EQ(roundLines(out.str()), 3) << out.str();
    EXPECT_EQ(err.str(), "");
}

TEST(IncidentsTest, ADroppedConnectionIsReportedWithItsCauseAndEndsTheRun) {
    SimOptions options;
    options.players = 4;
    options.rounds = 3;
    options.seed = 2;
    // Bot 3 goes silent at 20 s. The loss is noticed by timeout, so the message below gives 30.0
    // s, ten seconds after the drop.
    options.drop = {"3@20"};
    std::ostringstream out, err;
    // Exit code 3 is for a lost connection. It differs from 0 for a finished run, 1 for a round
    // that came too late and 2 for bad options.
    EXPECT_EQ(runSim(options, out, err), 3);
    EXPECT_NE(err.str().find("jelly sim: Bot3 lost the connection (ClientTimeout) at 30.0 s"),
              std::string::npos)
        << err.str();
    EXPECT_LT(roundLines(out.str()), 3) << "the run ends at once, not after its rounds";
}

// With --reconnect the dropped bot connects again, comes back into the same room and plays the later rounds.
TEST(IncidentsTest, ADroppedPlayerComesBackIntoTheSameRoomAndPlaysOn) {
    for (const std::string bot : {"3", "1"}) {
        SCOPED_TRACE("bot " + bot + " dropped (1 is the room's creator and host)");
        SimOptions options;
        options.players = 5;
        options.seed = 2;
        options.drop = {bot + "@20"};
        options.reconnect = true;
        std::string error;
        std::ostringstream log;
        auto m = SimMatch::create(options, &log, error);
        ASSERT_TRUE(m) << error;
        // The code is noted early because the dropped bot's room is compared with it at the end.
        // It stays empty if no room appears within 30 s.
        const std::string room = [&] {
            while (m->board().code.empty() && m->time() < 30) m->step();
            return m->board().code;
        }();
        while (m->rounds().size() < 3 && m->time() < 15 * 60) m->step();
        ASSERT_EQ(m->rounds().size(), 3u) << "at " << m->time() << " s";
        // Exactly one loss: the bot that came back must not be lost a second time, and no other
        // bot may be lost with it.
        ASSERT_EQ(m->losses().size(), 1u);
        EXPECT_EQ(m->losses()[0].bot, "Bot" + bot);
        // Bots are numbered from 1 and players() from 0, so bot "3" is at index 2. After the
        // return, localActor() gives the number the bot has now, not the one it had before the
        // drop.
        auto& dropped = m->players().at(std::stoul(bot) - 1)->network();
        ASSERT_TRUE(dropped.inRoom());
        EXPECT_EQ(dropped.room()->name, room) << "the party stays in one room";
        // The last round's start lists the player under its new actor number.
        std::set<int> lastPlayers;
        // Each round_start line replaces the set, so after the loop it holds the players of the
        // last one logged. Keeping the earlier ones too would mix in actor numbers from before the
        // drop.
        std::istringstream lines(log.str());
        for (std::string line; std::getline(lines, line);) {
            const auto j = nlohmann::json::parse(line);
            if (j["ev"] != "round_start") continue;
            lastPlayers.clear();
            for (const auto& p : j["players"]) lastPlayers.insert(p.get<int>());
        }
        EXPECT_EQ(lastPlayers.count(dropped.localActor()), 1u);
    }
}

TEST(IncidentsTest, APlayerWhoLeavesStaysOutAndTheOthersPlayOn) {
    SimOptions options;
    options.players = 5;
    options.rounds = 2;
    options.seed = 2;
    options.leave = {"4@30"};
    std::ostringstream out, err;
    // Unlike a drop without reconnecting, a leave does not end the run: the four who stay play
    // both rounds and the exit code is 0.
    EXPECT_EQ(runSim(options, out, err), 0) << err.str();
    EXPECT_EQ(roundLines(out.str()), 2) << out.str();
    EXPECT_EQ(err.str(), "") << "leaving is no lost connection";
}

// A bot asked to leave during a round does it through its pause menu's confirmation: it is counted in its own
// inventory file, and the others finish the match without it.
TEST(IncidentsTest, ALeaveInAMatchGoesThroughTheConfirmationAndIsCountedInTheLeaversInventory) {
    SimOptions options;
    options.players = 5;
    options.rounds = 2;
    options.seed = 2;
    options.leave = {"4@20"};
    std::string error;
    std::ostringstream log;
    auto m = SimMatch::create(options, &log, error);
    ASSERT_TRUE(m) << error;
    auto& leaver = *m->players().at(3);
    while (m->time() < 20) m->step();
    ASSERT_EQ(leaver.client().scene().name(), "Game") << "the leave is asked for in the match";
    while (leaver.network().inRoom() && m->time() < 40) m->step();
    ASSERT_FALSE(leaver.network().inRoom());
    EXPECT_LT(m->time(), 20 + bots::BotTunables::leaveGiveUpSeconds)
        << "left through the menus, not the fallback";
    while (m->rounds().size() < 2 && m->time() < 6 * 60) m->step();
    EXPECT_EQ(m->rounds().size(), 2u);
    EXPECT_TRUE(m->losses().empty()) << "leaving is no lost connection";
    int leaving = 0;
    std::istringstream lines(log.str());
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j["ev"] != "left_match") continue;
        ++leaving;
        EXPECT_EQ(j["client"], 4);
        EXPECT_EQ(j["chosen"], true) << "by the confirmation";
    }
    EXPECT_EQ(leaving, 1);
    engine::Log quiet{"check", engine::LogLevel::Error, nullptr};
    appearance::SaveLoad file(quiet, leaver.client().folders().data);
    ASSERT_TRUE(std::filesystem::exists(file.file()));
    file.load(false);
    EXPECT_EQ(file.savedGame.inventory.exitButtonPressed, 1);
    for (size_t i : {0u, 1u, 2u, 4u})
        EXPECT_FALSE(std::filesystem::exists(m->players().at(i)->client().folders().data / "inv.dat"))
            << "bot " << i + 1 << " left nothing to count";
}

// Bots that customise in the waiting room still end with a colour each and play the round.
TEST(IncidentsTest, BotsThatCustomiseKeepDistinctColoursAndPlayOn) {
    SimOptions options;
    options.players = 8;
    options.seed = 3;
    options.customize = true;
    std::string error;
    // No log stream is passed: this test reads the players' live properties and their own logs
    // instead.
    auto m = SimMatch::create(options, nullptr, error);
    ASSERT_TRUE(m) << error;
    while (m->rounds().empty() && m->time() < 15 * 60) m->step();
    ASSERT_EQ(m->rounds().size(), 1u);
    std::set<int> colours;
    int picked = 0;
    for (auto* p : m->players()) {
        const auto* me = p->network().localPlayer();
        ASSERT_NE(me, nullptr);
        // at() throws when a player has no MyColor, which fails the test as well. The set drops
        // duplicates, so two of the eight bots sharing a colour would leave seven entries.
        colours.insert(static_cast<int>(*me->properties.at("MyColor").number()));
        picked += p->client().log().contains("The customisation window picked colour") ? 1 : 0;
    }
    EXPECT_EQ(colours.size(), m->players().size());
    // Without this the colours could be distinct simply because no bot ever used the window.
    EXPECT_GT(picked, 0) << "some bot picked a colour in the window";
}

}  // namespace
}  // namespace jelly::sim
