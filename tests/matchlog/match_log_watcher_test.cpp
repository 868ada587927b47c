#include "matchlog/match_log_watcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "chat/chat_match_events.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "devices/device_match_events.h"
#include "harness/local_network.h"
#include "kills/kill_match_events.h"
#include "lobby/lobby_match_events.h"
#include "round/round_match_events.h"
#include "tasks/task_match_events.h"

namespace jelly::matchlog {
namespace {

// One client in a room of its own, its match events written straight to the sink as the game would.
class MatchLogWatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ =
            std::filesystem::temp_directory_path() /
            ("jelly-watcher-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        auto& s = net_.addSession("p0", root_, 5);
        s.client().registerScene(1, "Rooms", [](engine::Scene&) {});
        s.client().loadScene(1);
        watcher_ = std::make_unique<MatchLogWatcher>(s, log_);
        ASSERT_TRUE(s.network().connect("1.0", "P0"));
        ASSERT_TRUE(net_.runUntil([&] { return s.network().isConnected(); }, 2));
        realtime::RoomOptions options;
        options.maxPlayers = 4;
        ASSERT_TRUE(s.network().createRoom("LOG1", options));
        ASSERT_TRUE(net_.runUntil([&] { return s.network().inRoom(); }, 2));
    }
    void TearDown() override {
        watcher_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::vector<MatchLog::Line> lines() {
        std::vector<MatchLog::Line> out;
        std::istringstream in(text_.str());
        for (std::string line; std::getline(in, line);) out.push_back(MatchLog::Line::parse(line));
        return out;
    }
    template <class Event>
    core::MatchSignal<Event>& events() {
        return core::MatchEventHub::of<Event>(net_.session(0).client());
    }
    std::int32_t me() { return net_.session(0).network().localActor(); }

    std::filesystem::path root_;
    harness::LocalNetwork net_;
    std::ostringstream text_;
    // Holds a pointer to text_, so it is declared after it; watcher_ comes last and is therefore
    // destroyed before the log and the network.
    MatchLog log_{&text_};
    std::unique_ptr<MatchLogWatcher> watcher_;
};

TEST_F(MatchLogWatcherTest, EachMatchEventBecomesItsLineAndOthersStepsAreLeftToThem) {
    events<round::RoundStarted>().emit({{me(), 7}, {{"deserters", 1.0f}}, nullptr, nullptr});
    events<round::RoleKnown>().emit({me(), 2});
    events<tasks::TasksDrawn>().emit({me(), 4});
    events<tasks::StepCompleted>().emit({7, 1, 9});  // another player's step: that client writes it
    events<tasks::StepCompleted>().emit({me(), 2, 9, 6});
    events<kills::ShotFired>().emit({7});
    events<kills::PlayerKilled>().emit({me(), 7});
    events<core::DeathCounted>().emit({me()});
    events<round::PlayerLeft>().emit({7});
    events<round::RoundEnded>().emit({"lose", ""});
    events<round::RoundEnded>().emit({"win", "tasks"});
    std::vector<std::string> kinds;
    for (const auto& l : lines()) kinds.push_back(l["ev"]);
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"room_created", "room_joined", "round_start", "role", "tasks", "step",
                                        "shot", "kill", "dead", "player_left", "round_end", "round_end"}));
    const auto all = lines();
    EXPECT_EQ(all[2]["players"], MatchLog::Line::array({me(), 7}));
    EXPECT_EQ(all[2]["settings"]["deserters"], 1.0);
    EXPECT_EQ(all[5]["by"], me());
    EXPECT_EQ(all[5]["completed"], 2);
    EXPECT_EQ(all[5]["total"], 9);
    EXPECT_EQ(all[5]["task"], 6);
    EXPECT_EQ(all[7]["victim"], me());
    EXPECT_EQ(all[7]["shooter"], 7);
    EXPECT_EQ(all[8]["actor"], me());
    EXPECT_FALSE(all[10].contains("reason")) << "only the host tells why";
    EXPECT_EQ(all[11]["reason"], "tasks");
}

TEST_F(MatchLogWatcherTest, DrawnChatLinesAndShownNoticesAreWrittenRequestedOnesAreNot) {
    events<chat::ChatLineDrawn>().emit({7, false});
    // A notice asked for is written only once a list shows it.
    events<core::NoticeRaised>().emit({"asked", -1});
    events<chat::NoticeShown>().emit({"P7 <<color=red>impostor</color>>", 7});
    const auto all = lines();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2]["ev"], "chat");
    EXPECT_EQ(all[2]["from"], 7);
    EXPECT_EQ(all[2]["alive"], false);
    EXPECT_EQ(all[3]["ev"], "notice");
    EXPECT_EQ(all[3]["text"], "P7 <<color=red>impostor</color>>");
    EXPECT_EQ(all[3]["actor"], 7);
}

TEST_F(MatchLogWatcherTest, SabotagesRepairsAndThePurseAreWrittenByKind) {
    events<devices::SabotageChanged>().emit({core::SabotageKind::TeleportSystem, 7, true});
    events<devices::SabotageChanged>().emit({core::SabotageKind::TeleportSystem, me(), false});
    events<core::HackPointsChanged>().emit({2});
    events<devices::SabotageChanged>().emit({core::SabotageKind::Lights, 7, true});
    const auto all = lines();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[2]["ev"], "sabotage");
    EXPECT_EQ(all[2]["kind"], "teleport");
    EXPECT_EQ(all[2]["by"], 7);
    EXPECT_EQ(all[3]["ev"], "repair");
    EXPECT_EQ(all[3]["by"], me());
    EXPECT_EQ(all[4]["ev"], "points");
    EXPECT_EQ(all[4]["points"], 2);
    EXPECT_EQ(all[5]["kind"], "electricity");
}

TEST_F(MatchLogWatcherTest, DeviceUsesAreWrittenWithWhoUsedThem) {
    core::MatchEventHub::of<devices::Teleported>(net_.session(0).client()).emit({7, false});
    core::MatchEventHub::of<devices::DoorClosed>(net_.session(0).client()).emit({2, 7});
    core::MatchEventHub::of<devices::SecretDoorOpened>(net_.session(0).client()).emit({7});
    events<tasks::WatchingChanged>().emit({me(), true});
    events<core::ScanShown>().emit({7, true});
    events<core::ScanShown>().emit({8, false});
    const auto all = lines();
    ASSERT_EQ(all.size(), 8u);
    const std::vector<MatchLog::Line> expected = {
        {{"ev", "teleport"}, {"actor", 7}, {"leaving", false}},
        {{"ev", "door"}, {"id", 2}, {"by", 7}},
        {{"ev", "secret_door"}, {"by", 7}},
        {{"ev", "watching"}, {"actor", me()}, {"on", true}},
        {{"ev", "scan"}, {"target", 7}, {"verdict", "impostor"}},
        {{"ev", "scan"}, {"target", 8}, {"verdict", "innocent"}},
    };
    for (size_t i = 0; i < expected.size(); ++i)
        for (const auto& [key, value] : expected[i].items()) EXPECT_EQ(all[i + 2][key], value) << key;
}

// A client still in the lobby has no actor number; its number in the log says whose rows they are.
TEST_F(MatchLogWatcherTest, EachClientsRowsCarryItsOwnNumberFromItsStart) {
    auto& other = net_.addSession("p1", root_ / "p1", 6);
    other.client().registerScene(1, "Rooms", [](engine::Scene&) {});
    other.client().loadScene(1);
    MatchLogWatcher second(other, log_);
    core::MatchEventHub::of<lobby::RoomListShown>(other.client()).emit({3});
    events<core::DeathCounted>().emit({me()});
    const auto all = lines();
    ASSERT_EQ(all.size(), 4u);
    for (const std::size_t k : {0u, 1u, 3u}) {
        EXPECT_EQ(all[k]["cid"], 1) << all[k].dump();
        EXPECT_EQ(all[k]["client"], me());
    }
    EXPECT_EQ(all[2]["ev"], "room_listed");
    EXPECT_EQ(all[2]["cid"], 2);
    EXPECT_EQ(all[2]["client"], 0);
}

TEST_F(MatchLogWatcherTest, AWatcherGoneWritesNothingMore) {
    const auto before = log_.lines();
    watcher_.reset();
    events<core::DeathCounted>().emit({me()});
    EXPECT_EQ(log_.lines(), before);
}

}  // namespace
}  // namespace jelly::matchlog
