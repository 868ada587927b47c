#include <string>
#include <vector>

#include "core/avatar_directory.h"
#include "core/event_router.h"
#include "core/game_states.h"
#include "core/hack_points.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/match_values.h"
#include "core/roles.h"
#include "devices/hacking.h"
#include "devices/hacking_names.h"
#include "kills/kill_controller.h"
#include "kills/kill_match_events.h"
#include "meetings/meeting_match_events.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "round/round_match_events.h"
#include "sabotage_match.h"
#include "support/run_until.h"

namespace jelly::devices {
namespace {

using core::HackPoints;
using realtime::Value;
using N = HackingNames;

class SabotageTest : public testing::SabotageMatch {};

// One press on the tablet: the purse before it, the button, the points left and the sabotage
// expected, with an empty string when the press is refused.
struct TabletCase {
    const char* start;
    const char* button;
    int pointsAfter;
    const char* sabotage;
};

class TabletTest : public SabotageTest, public ::testing::WithParamInterface<TabletCase> {};

TEST_P(TabletTest, ATabletButtonCostsItsPointsAndStartsItsSabotageForEverybody) {
    const auto& c = GetParam();
    play({2, 0, 2});
    core::GameData::statics(client(1)).hackPoints = c.start;
    ASSERT_TRUE(openTablet(1));
    engine::controls::press(client(1).scene(), c.button);
    net_.frames(30);
    EXPECT_EQ(HackPoints::count(core::GameData::statics(client(1)).hackPoints), c.pointsAfter);
    EXPECT_EQ(shownEverywhere(), c.sabotage);
    const bool started = std::string(c.sabotage) != "";
    // A spent tablet hides itself; one that could not pay stays open.
    EXPECT_EQ(client(1).scene().find(std::string(N::hackRoot)) == nullptr, started);
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(changes_[k].size(), started ? 1u : 0u) << k;
        if (started) {
            EXPECT_EQ(core::Sabotage::of(changes_[k][0].kind).logName, c.sabotage);
            EXPECT_EQ(changes_[k][0].by, net_.session(1).network().localActor());
            EXPECT_TRUE(changes_[k][0].active);
        }
    }
    if (std::string(c.sabotage) != "electricity") return;
    // The innocents' view dims to the blackout; the deserter's stays as it was.
    net_.frames(jelly::test::framesIn(2));
    EXPECT_LT(core::MatchValues::values(client(0)).currentVisionDistance, 6.0f);
    EXPECT_LT(core::MatchValues::values(client(2)).currentVisionDistance, 6.0f);
    EXPECT_FLOAT_EQ(core::MatchValues::values(client(1)).currentVisionDistance, 14.0f);
}

// The blackout empties the purse whether it holds one point or two. The teleport needs two: from
// "pts:1" the point stays, nothing starts and the tablet remains open.
INSTANTIATE_TEST_SUITE_P(Costs, TabletTest,
                         ::testing::Values(TabletCase{"pts:1", "HackApagon", 0, "electricity"},
                                           TabletCase{"pts:2", "HackApagon", 0, "electricity"},
                                           TabletCase{"pts:1", "HackAveriaTP", 1, ""},
                                           TabletCase{"pts:2", "HackAveriaTP", 0, "teleport"},
                                           TabletCase{"pts:0", "HackApagon", 0, ""}));

TEST_F(SabotageTest, TheHackControlOpensTheTabletOfTheRoleOnlyWithNoOtherScreenOpen) {
    play({0, 1, 2, 1});
    // The second detective is dead: a ghost detective has nothing to scan with.
    net_.session(3)
        .client()
        .scene()
        .findWithTag("Player")
        ->getComponent<kills::KillController>()
        ->isPlayerAlive = false;
    struct Case {
        size_t player;
        const char* tablet;  // nullptr: nothing opens
    };
    for (const auto& c :
         {Case{0, "HackTablet"}, Case{1, "HackTabletDetective"}, Case{2, nullptr}, Case{3, nullptr}}) {
        SCOPED_TRACE(c.player);
        EXPECT_EQ(openTablet(c.player), c.tablet != nullptr);
        // Both tablets are found under the same hackRoot name, so a button that belongs to one of
        // them tells which was opened.
        const bool deserterTablet = client(c.player).scene().find("HackApagon") != nullptr;
        const bool detectiveTablet = client(c.player).scene().find("HackDetectarDesertor") != nullptr;
        EXPECT_EQ(deserterTablet, c.tablet && std::string(c.tablet) == "HackTablet");
        EXPECT_EQ(detectiveTablet, c.tablet && std::string(c.tablet) == "HackTabletDetective");
    }
    // With the tablet open, another press opens no second one; with a mini-game open, none at all.
    EXPECT_TRUE(openTablet(0));
    // openTablet returns true here because the first tablet is still there; the count by tag is
    // what shows that no second one was made.
    EXPECT_EQ(client(0).scene().findAllWithTag("Task").size(), 1u);
    // The tablet has to be gone before the mini-game check, or openTablet would find the old one
    // and report true.
    client(0).scene().destroy(*client(0).scene().find(std::string(N::hackRoot)));
    net_.frames(1);
    client(0).scene().instantiate("Task_Cables");
    EXPECT_FALSE(openTablet(0));
}

TEST_F(SabotageTest, ASecondSabotageIsIgnoredAndSendsNothing) {
    play({0, 0, 2, 2});
    Hacking::startSabotage(client(0), core::SabotageKind::Lights, false);
    net_.frames(5);
    const auto sent = core::EventRouter::of(client(1)).counters().sent;
    Hacking::startSabotage(client(1), core::SabotageKind::TeleportSystem, false);
    net_.frames(5);
    EXPECT_EQ(shownEverywhere(), "electricity");
    EXPECT_EQ(core::EventRouter::of(client(1)).counters().sent, sent);
    // The repair at the fuse box ends it for everybody, and then a new sabotage may start.
    Hacking::endSabotage(client(3), core::SabotageKind::Lights, false);
    net_.frames(5);
    EXPECT_EQ(shownEverywhere(), "");
    Hacking::startSabotage(client(1), core::SabotageKind::TeleportSystem, false);
    net_.frames(5);
    EXPECT_EQ(shownEverywhere(), "teleport");
}

TEST_F(SabotageTest, AForgedSabotageFromAnInnocentIsDroppedByTheReferee) {
    play({0, 2, 2});
    net_.session(1).network().raiseEvent(protocol::EventCode::kSabotageTeleport, {});
    net_.session(2).network().raiseEvent(protocol::EventCode::kSabotageElectricity, {});
    net_.frames(5);
    EXPECT_EQ(shownEverywhere(), "");
    // The referee (client 0) refuses both; the other client takes no sabotage but the referee's relay.
    EXPECT_EQ(core::EventRouter::of(client(0)).counters().refusedWrongRole, 2u);
    EXPECT_EQ(core::EventRouter::of(client(2)).counters().refusedNotHost, 1u);
}

TEST_F(SabotageTest, ASenderThatKeepsForgingADesertersActionIsTakenOutOfTheRoomByTheReferee) {
    play({0, 2, 2});
    auto& forger = net_.session(1).network();
    const auto referee = forger.refereeActor();
    for (int k = 0; k < 19; ++k) forger.raiseEventTo(protocol::EventCode::kSabotageTeleport, {referee}, {});
    net_.frames(5);
    EXPECT_TRUE(forger.inRoom()) << "a few wrong actions are only refused";
    forger.raiseEventTo(protocol::EventCode::kSabotageTeleport, {referee}, {});
    net_.frames(10);
    EXPECT_FALSE(forger.inRoom());
    EXPECT_EQ(core::EventRouter::of(client(0)).counters().expelled, 1u);
    EXPECT_TRUE(net_.session(2).network().inRoom());
    EXPECT_FALSE(core::GameData::statics(client(2)).teleportFailing);
}

TEST_F(SabotageTest, AnybodysRepairIsTaken) {
    play({0, 2, 2});
    Hacking::startSabotage(client(0), core::SabotageKind::TeleportSystem, false);
    net_.frames(5);
    ASSERT_EQ(shownEverywhere(), "teleport");
    // An innocent's repair reaches everybody, as its own client would send it.
    net_.session(1).network().raiseEvent(protocol::EventCode::kRepairTeleport, {});
    net_.frames(5);
    EXPECT_FALSE(core::GameData::statics(client(0)).teleportFailing);
    EXPECT_FALSE(core::GameData::statics(client(2)).teleportFailing);
    ASSERT_EQ(changes_[0].size(), 2u);
    EXPECT_EQ(changes_[0][1].by, net_.session(1).network().localActor());
    EXPECT_FALSE(changes_[0][1].active);
}

TEST_F(SabotageTest, AForgedDeserterRoleSabotagesShootsTravelsAndShutsNothingOnAnyHonestClient) {
    play({0, 2, 2});
    auto& forger = net_.session(1).network();
    const std::int32_t actor = forger.localActor();
    // Client 1 claims the deserter's role, and client 2 believes the claim; the referee (client 0) keeps the
    // role it knows.
    const realtime::Properties claim{{"MyRole", Value(core::Roles::Deserter)}};
    forger.setPlayerPropertiesLocally(actor, claim);
    net_.session(2).network().setPlayerPropertiesLocally(actor, claim);
    int seen = 0;
    held_.push_back(core::MatchEventHub::of<devices::DoorClosed>(client(2)).subscribe(
        [&](const devices::DoorClosed&) { ++seen; }));
    held_.push_back(core::MatchEventHub::of<devices::SecretDoorOpened>(client(2)).subscribe(
        [&](const devices::SecretDoorOpened&) { ++seen; }));
    held_.push_back(core::MatchEventHub::of<devices::Teleported>(client(2)).subscribe(
        [&](const devices::Teleported&) { ++seen; }));
    held_.push_back(core::MatchEventHub::of<kills::ShotFired>(client(2)).subscribe(
        [&](const kills::ShotFired&) { ++seen; }));
    const std::int32_t avatar = *core::AvatarDirectory::localViewId(client(1));
    core::send(client(1), protocol::SabotageElectricity{});
    core::send(client(1), protocol::CloseDoor{1});
    core::send(client(1), protocol::OpenSecretDoor{0});
    core::send(client(1), protocol::DeserterTravel{avatar, false, 1, 1});
    core::send(client(1), protocol::Shoot{avatar, 0});
    net_.frames(10);
    EXPECT_TRUE(changes_[0].empty());
    EXPECT_TRUE(changes_[2].empty());
    EXPECT_EQ(seen, 0);
    const auto& referee = core::EventRouter::of(client(0));
    EXPECT_EQ(referee.counters().refusedWrongRole, 5u);
    EXPECT_EQ(referee.refusalsBySender().at(actor), 5u);
}

TEST_F(SabotageTest, ADeserterOutOfSightSabotagesForEverybodyButOnlyThoseWhoSeeItLearnWho) {
    play({2, 0, 2});
    const std::int32_t deserter = net_.session(1).network().localActor();
    const std::int32_t far = net_.session(2).network().localActor();
    // The referee (client 0) judges client 2 too far from the deserter to see it.
    auto sight = core::EventRouter::of(client(0)).setSight(
        [&](std::int32_t receiver, std::int32_t) { return receiver != far; });
    Hacking::startSabotage(client(1), core::SabotageKind::Lights, false);
    net_.frames(5);
    ASSERT_EQ(shownEverywhere(), "electricity");
    ASSERT_EQ(changes_[0].size(), 1u);
    ASSERT_EQ(changes_[2].size(), 1u);
    EXPECT_EQ(changes_[0][0].by, deserter) << "the referee knows every sender";
    EXPECT_EQ(changes_[2][0].by, 0) << "nothing on the far client names the saboteur";
}

TEST_F(SabotageTest, AnUnrepairedTeleportSystemLosesTheRoundOnceByTheHost) {
    // The deserter is not the host: the host's own count of the alarm decides.
    play({2, 0, 2});
    Hacking::startSabotage(client(1), core::SabotageKind::TeleportSystem, false);
    net_.frames(jelly::test::framesIn(44));
    for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(ended_[k].empty()) << k;
    EXPECT_GT(core::GameData::statics(client(2)).teleportAlarmLeft, 0);
    EXPECT_LE(core::GameData::statics(client(2)).teleportAlarmLeft, 2);
    net_.frames(jelly::test::framesIn(3));
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(ended_[k].size(), 1u);
        EXPECT_EQ(ended_[k][0].result, "lose");
        // The referee's count decided; every client tells the reason its result screen shows.
        EXPECT_EQ(ended_[k][0].reason, "teleport_alarm");
    }
    // The round's end repairs everything everywhere.
    net_.frames(10);
    EXPECT_EQ(shownEverywhere(), "");
}

TEST_F(SabotageTest, ATeleportSystemBrokenAgainRightAfterItsRepairCountsDownOnceASecond) {
    play({0, 2});
    Hacking::startSabotage(client(0), core::SabotageKind::TeleportSystem, false);
    net_.frames(jelly::test::framesIn(0.5));
    Hacking::endSabotage(client(1), core::SabotageKind::TeleportSystem, false);
    Hacking::startSabotage(client(1), core::SabotageKind::TeleportSystem,
                           true);  // as the deserter's event would arrive in the same frame
    net_.frames(jelly::test::framesIn(20));
    const int left = core::GameData::statics(client(1)).teleportAlarmLeft;
    EXPECT_GE(left, 24);
    EXPECT_LE(left, 26);
}

TEST_F(SabotageTest, AMeetingStopsTheAlarmAndTheBlackoutComesBackAfterIt) {
    play({2, 0, 2});
    Hacking::startSabotage(client(1), core::SabotageKind::TeleportSystem, false);
    net_.frames(jelly::test::framesIn(20));
    // The meetings code tells every client of the alert; the state leaves play for the meeting.
    for (size_t k = 0; k < 3; ++k) {
        core::GameData::statics(client(k)).gameState = core::GameStates::Meeting;
        core::MatchEventHub::of<meetings::MeetingCalled>(client(k)).emit({0, -1, -1});
    }
    net_.frames(5);
    EXPECT_EQ(shownEverywhere(), "");
    for (size_t k = 0; k < 3; ++k) core::GameData::statics(client(k)).gameState = core::GameStates::Playing;
    net_.frames(jelly::test::framesIn(40));
    for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(ended_[k].empty()) << k;

    // A blackout outlasts a meeting: the cut is shown again when it ends.
    Hacking::startSabotage(client(1), core::SabotageKind::Lights, false);
    net_.frames(5);
    for (size_t k = 0; k < 3; ++k)
        core::MatchEventHub::of<meetings::MeetingCalled>(client(k)).emit({0, -1, -1});
    net_.frames(2);
    EXPECT_TRUE(core::GameData::statics(client(0)).electricityFailing);
    for (size_t k = 0; k < 3; ++k) core::MatchEventHub::of<meetings::MeetingEnded>(client(k)).emit({});
    net_.frames(5);
    EXPECT_EQ(shownEverywhere(), "electricity");
    // Showing it again is no new sabotage: the teleport's start and repair, and the cut.
    EXPECT_EQ(changes_[0].size(), 3u);
}

TEST_F(SabotageTest, TheIncomePaysAtSixtyOneAndOneEightyOneSecondsOfPlayNotCountingMeetings) {
    play({0, 2});
    auto& s = core::GameData::statics(client(0));
    s.hackPoints = std::string(HackPoints::Zero);
    std::vector<std::string> notices;
    std::vector<int> purses;
    held_.push_back(core::MatchEventHub::of<core::NoticeRaised>(client(0)).subscribe(
        [&](const core::NoticeRaised& e) { notices.push_back(e.text); }));
    held_.push_back(core::MatchEventHub::of<core::HackPointsChanged>(client(0)).subscribe(
        [&](const core::HackPointsChanged& e) { purses.push_back(e.points); }));
    int innocentChanges = 0;
    held_.push_back(core::MatchEventHub::of<core::HackPointsChanged>(client(1)).subscribe(
        [&](const core::HackPointsChanged&) { ++innocentChanges; }));
    // Play starts: each client learns its role.
    for (size_t k = 0; k < 2; ++k)
        core::MatchEventHub::of<round::RoleKnown>(client(k)).emit(
            {net_.session(k).network().localActor(), k == 0 ? core::Roles::Deserter : core::Roles::Innocent});

    net_.frames(jelly::test::framesIn(60.5));
    EXPECT_TRUE(purses.empty());
    net_.frames(jelly::test::framesIn(1));
    EXPECT_EQ(purses, std::vector<int>{1});
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "You have received <color=green>1 hack point</color> as a reward.");
    // Thirty seconds of meeting do not count.
    s.gameState = core::GameStates::Meeting;
    net_.frames(jelly::test::framesIn(30));
    s.gameState = core::GameStates::Playing;
    net_.frames(jelly::test::framesIn(119));
    EXPECT_EQ(purses, std::vector<int>{1});
    net_.frames(jelly::test::framesIn(1.5));
    EXPECT_EQ(purses, (std::vector<int>{1, 2}));
    EXPECT_EQ(notices.size(), 2u);
    // Paid twice, then it ends; an innocent earns nothing.
    net_.frames(jelly::test::framesIn(200));
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(innocentChanges, 0);
}

}  // namespace
}  // namespace jelly::devices
