#include <set>

#include "core/game_states.h"
#include "core/known_roles.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/roles.h"
#include "core/spawn_points.h"
#include "match_fixture.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/collider.h"
#include "platform/engine/text.h"
#include "protocol/call_payloads.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "protocol/view_ids.h"
#include "round/round_match_events.h"
#include "tasks/task_progress_bar.h"

namespace jelly::content::test {
namespace {

using realtime::Value;
using realtime::ValueArray;

class MatchManagerTest : public MatchFixture {};

TEST_F(MatchManagerTest, RoundTwoAvatarsAppearAtTheFirstSlotNobodyHolds) {
    startMatch(3);
    // Slots 0, 1 and 3 are held as if from the previous round; the local player is among the holders.
    const int held[] = {0, 1, 3};
    for (int i = 0; i < 3; ++i)
        net_.session(static_cast<size_t>(i))
            .network()
            .setLocalPlayerProperties({{"SpawnID", Value(held[i])}});
    net_.frames(5);
    auto& s = net_.session(1);
    std::set<std::int32_t> before;
    for (const auto& [id, obj] : s.network().objects()) before.insert(id);
    // The avatar is placed at its creation; it chooses its own slot and moves there on a later frame.
    manager(s).startRoom();
    const auto spawn2 = s.client().state().get<core::SpawnPoints>().spawn[2];
    int created = 0;
    for (const auto& [id, obj] : s.network().objects())
        if (!before.count(id)) {
            ++created;
            EXPECT_EQ(s.view(id)->gameObject().position().xy(), spawn2.xy());
        }
    EXPECT_EQ(created, 1);
}

TEST_F(MatchManagerTest, StartRemovesAPlayerWithoutAnAvatarAndStartsTheOthers) {
    startMatch(4);
    auto& lost = net_.session(3);
    const auto lostActor = lost.network().localActor();
    // Its avatar id is unknown on the host: nothing names it.
    lost.network().setLocalPlayerProperties({{"ViewID", Value(9999)}});
    net_.frames(5);
    pressStart();
    ASSERT_TRUE(net_.runUntil([&] { return !lost.network().inRoom(); }, 2));
    EXPECT_EQ(host().network().player(lostActor), nullptr);
    ASSERT_TRUE(net_.runUntil(
        [&] { return startingsActive(net_.session(1)) && startingsActive(net_.session(2)); }, 1));
    EXPECT_TRUE(startingsActive(host()));
    EXPECT_FALSE(host().network().room()->open);
    EXPECT_FALSE(host().network().room()->visible);
}

// Events a receiver must take no action on, and must never answer.
struct QuietCase {
    std::uint8_t code;
    ValueArray payload;
    const char* counter;  // which counter moves
};

TEST_F(MatchManagerTest, ReceiversIgnoreDropAndRefuseWithoutEverSending) {
    startMatch(3);
    auto& sender = net_.session(1);
    auto& rx = net_.session(2);
    // Only a deserter's door events are taken; the receiver, an innocent, is not told who deserts.
    jelly::test::giveRoles(net_, {2, 0, 2});
    net_.frames(3);
    std::vector<int> doors;
    // A stand-in registers the doors' code beside the doors, to see what reaches it.
    auto doorRoute = core::EventRouter::of(rx.client())
                         .on<protocol::CloseDoor>(
                             [&](const protocol::CloseDoor& e, std::int32_t) { doors.push_back(e.doorId); });
    const std::vector<QuietCase> cases = {
        {1, {}, "ignored"},
        {4, {}, "ignored"},
        {7, {}, "ignored"},
        {8, {}, "ignored"},
        {11, {}, "ignored"},
        {13, {}, "ignored"},
        {16, {}, "ignored"},
        // The round's end is routed to its own handler, which only the host may reach.
        {9, {Value(0)}, "refused"},
        {200, {}, "ignored"},
        // A door or a shot reaches the others only as the referee's relay (the host judges the player's).
        {protocol::EventCode::kCloseDoor, {Value(77)}, "refused"},
        // Roles do not travel as events any more: nobody handles this code.
        {protocol::EventCode::kSetRole, {Value(10), Value(0)}, "ignored"},
        // A verdict is the referee's alone.
        {protocol::EventCode::kScannedDeserter, {Value(1)}, "refused"},
        {protocol::EventCode::kScannedDeserter, {Value("x")}, "malformed"},
        {protocol::EventCode::kShoot, {Value(10)}, "refused"},
        {protocol::EventCode::kStartMatch, {}, "refused"},
        {protocol::EventCode::kResetStart, {}, "refused"},
    };
    for (const auto& c : cases) {
        const auto before = manager(rx).counters();
        sender.network().raiseEvent(c.code, c.payload);
        net_.frames(3);
        const auto after = manager(rx).counters();
        const std::string which = c.counter;
        EXPECT_EQ(after.ignored - before.ignored, which == "ignored" ? 1u : 0u) << int(c.code);
        EXPECT_EQ(after.malformed - before.malformed, which == "malformed" ? 1u : 0u) << int(c.code);
        EXPECT_EQ(after.refused - before.refused, which == "refused" ? 1u : 0u) << int(c.code);
        EXPECT_EQ(after.sent, 0u) << "a receiver never sends; code " << int(c.code);
    }
    // The deserter's own door sent straight to everybody reaches the others only as the referee's relay.
    EXPECT_EQ(doors, std::vector<int>{77});
    EXPECT_FALSE(startingsActive(rx)) << "only the host starts a round";

    // 26 is taken as the reload notice: the client follows the host's scene loads again.
    rx.network().setFollowHostScene(false);
    sender.network().raiseEvent(protocol::EventCode::kReload, {});
    net_.frames(3);
    EXPECT_TRUE(rx.network().followHostScene());
}

// A patched client that writes itself a deserter's role as a player property gains nothing: every client
// refuses and counts the write, nobody takes it for a deserter, and the referee still refuses its sabotage.
TEST_F(MatchManagerTest, ARoleAPlayerWritesForItselfIsRefusedAndCountedEverywhere) {
    startMatch(3);
    startRound();
    net_.frames(10);
    size_t forger = net_.size();
    for (size_t i = 1; i < net_.size(); ++i)
        if (drawn(net_.session(i).network().localActor()) != core::Roles::Deserter) forger = i;
    ASSERT_LT(forger, net_.size());
    auto& patched = net_.session(forger);
    const auto actor = patched.network().localActor();
    const auto before = drawn(actor);
    std::vector<std::uint64_t> refusedBefore;
    for (auto* s : net_.sessions())
        refusedBefore.push_back(core::KnownRoles::of(s->client()).refusedWrites());
    const auto wrongRoleBefore = manager(host()).counters().refusedWrongRole;
    std::vector<std::uint64_t> notRefereeBefore;
    for (auto* s : net_.sessions()) notRefereeBefore.push_back(manager(*s).counters().refusedNotHost);
    patched.network().setLocalPlayerProperties({{"MyRole", Value(core::Roles::Deserter)}});
    // Nor may it tell the others a role as the referee does.
    std::vector<std::int32_t> everybody;
    for (auto* s : net_.sessions()) everybody.push_back(s->network().localActor());
    patched.network().callTo(protocol::ViewIds::Roles, std::string(protocol::RoleTold::name), everybody,
                             {Value(actor), Value(core::Roles::Deserter)});
    net_.frames(5);
    patched.network().raiseEvent(protocol::EventCode::kSabotageTeleport, {});
    net_.frames(5);
    for (size_t i = 0; i < net_.size(); ++i) {
        auto& s = net_.session(i);
        SCOPED_TRACE(s.client().name());
        if (i != forger) {
            EXPECT_EQ(core::KnownRoles::of(s.client()).refusedWrites() - refusedBefore[i], 1u);
            // The role call, and on a player's client the sabotage that did not come through the referee.
            EXPECT_EQ(manager(s).counters().refusedNotHost - notRefereeBefore[i], i == 0 ? 1u : 2u);
        }
        EXPECT_NE(role(s, actor), core::Roles::Deserter);
    }
    EXPECT_EQ(drawn(actor), before);
    EXPECT_EQ(manager(host()).counters().refusedWrongRole - wrongRoleBefore, 1u);
    EXPECT_FALSE(statics(host()).teleportFailing);
}

TEST_F(MatchManagerTest, ALeaverDuringAMeetingLosesTheirSeatAndTheirSteps) {
    startMatch(4);
    // One deserter against two innocents once the leaver is gone: the round goes on through the meeting.
    jelly::test::giveRoles(net_, {2, 0, 2, 2});
    auto& leaver = net_.session(2);
    // The leaver's seat is the slot its avatar chose, as the host sees it.
    const auto* seen = host().network().player(leaver.network().localActor());
    ASSERT_TRUE(seen && seen->properties.count("SpawnID"));
    const int slot = *seen->properties.at("SpawnID").get<std::int32_t>();
    const int other = slot == 0 ? 2 : 1;
    std::vector<std::string> notices;
    std::vector<int> reduced;
    auto noticeSeen = core::MatchEventHub::of<core::NoticeRaised>(host().client())
                          .subscribe([&](const core::NoticeRaised& e) {
                              notices.push_back(e.text + "@" + std::to_string(e.playerNumber));
                          });
    // The leaver drew five steps, as the host's bar heard it; what the bar's total loses is recorded.
    auto* gameData = statics(host()).gameData;
    ASSERT_NE(gameData, nullptr);
    auto* bar = tasks::TaskProgressBar::of(host().client().scene());
    ASSERT_NE(bar, nullptr);
    bar->giveTasks(leaver.network().localActor(), {{2, 5}});
    const int totalBefore = gameData->totalTasks;
    auto stepsGone = core::MatchEventHub::of<round::PlayerLeftPlay>(host().client())
                         .subscribe([&](const round::PlayerLeftPlay&) {
                             reduced.push_back(totalBefore - gameData->totalTasks);
                         });
    // A stand-in voting screen with one seat per spawn slot.
    auto& scene = host().client().scene();
    auto& voting = scene.createObject("Votation_UI");
    voting.setTag("Vote_TPS");
    for (int k = 1; k <= 10; ++k) {
        auto& seat = scene.createObject(std::to_string(k), &voting);
        seat.addComponent<engine::Collider>(engine::Vec2{1, 1}, engine::Vec2{}, true);
        scene.createObject("votador", &seat);
    }
    statics(host()).gameState = core::GameStates::Meeting;
    const std::string name = leaver.network().nickname();
    leaver.network().leaveRoom();
    ASSERT_TRUE(net_.runUntil([&] { return !notices.empty(); }, 2));
    net_.frame();
    // The nickname is marked so that the notice shows it as written.
    EXPECT_EQ(notices, std::vector<std::string>{engine::Text::literal(name) + " HA SALIDO DE LA PARTIDA@-1"});
    EXPECT_EQ(reduced, std::vector<int>{5});
    auto* seat = voting.findChild(std::to_string(slot + 1));
    EXPECT_FALSE(seat->getComponent<engine::Collider>()->enabled());
    EXPECT_EQ(seat->findChild("votador"), nullptr);
    EXPECT_TRUE(voting.findChild(std::to_string(other))->getComponent<engine::Collider>()->enabled());
    EXPECT_NE(voting.findChild(std::to_string(other))->findChild("votador"), nullptr);
}

TEST_F(MatchManagerTest, TheNewHostGetsThePhonePanelWhenTheHostLeavesWhileWaiting) {
    startMatch(3);
    auto& next = net_.session(1);
    EXPECT_TRUE(findAny(host(), "Phone")->activeSelf());
    EXPECT_FALSE(findAny(next, "Phone")->activeSelf());
    host().network().leaveRoom();
    ASSERT_TRUE(
        net_.runUntil([&] { return next.network().isHost() && findAny(next, "Phone")->activeSelf(); }, 3));
    EXPECT_FALSE(findAny(net_.session(2), "Phone")->activeSelf());
}

TEST_F(MatchManagerTest, LosingTheConnectionWhileWaitingReturnsToTheLobby) {
    startMatch(2);
    auto& lost = net_.session(1);
    lost.network().disconnect();
    // The local avatar goes with the connection and takes the client back at once.
    ASSERT_TRUE(net_.runUntil([&] { return lost.client().scene().name() == "Rooms"; }, 4));
}

TEST_F(MatchManagerTest, LosingTheConnectionAfterTheRoundEndedStillReturnsToTheLobby) {
    startMatch(2);
    auto& lost = net_.session(1);
    // With the round over the avatars go with the host's reload; a lost connection brings no reload.
    core::GameData::statics(lost.client()).gameState = core::GameStates::RoundOver;
    lost.network().disconnect();
    ASSERT_TRUE(net_.runUntil([&] { return lost.client().scene().name() == "Rooms"; }, 4));
}

TEST_F(MatchManagerTest, TheExitRoutineLeavesWithTheReason) {
    startMatch(2);
    auto& lost = net_.session(1);
    std::string shown;
    auto shownSeen =
        core::MatchEventHub::of<core::LeftToLobby>(lost.client()).subscribe([&](const core::LeftToLobby& e) {
            shown = e.message;
        });
    manager(lost).exitRoomWith("unknown");
    ASSERT_TRUE(net_.runUntil([&] { return lost.client().scene().name() == "Rooms"; }, 4));
    EXPECT_EQ(shown, "Disconnected from server.\nReason: unknown");
    EXPECT_EQ(lost.client().state().get<round::MatchRegistry>().lastExitMessage, shown);
}

}  // namespace
TEST_F(MatchManagerTest, ARoomWhoseRefereeStopsSendsEveryPlayerBackToTheLobbyWithWhy) {
    net_.useReferees([](engine::Client& c) {
        return GameScene::registerFromFile(c, JELLY_ASSETS_DIR "/maps/base.json", nullptr);
    });
    startMatch(2);
    ASSERT_EQ(net_.referees()->count(), 1u);
    std::vector<std::string> shown;
    std::vector<core::Subscription> held;
    for (auto* s : net_.sessions())
        held.push_back(core::MatchEventHub::of<core::LeftToLobby>(s->client())
                           .subscribe([&](const core::LeftToLobby& e) { shown.push_back(e.message); }));
    net_.referees()->forEach(
        [](const std::string&, session::GameSession& referee) { referee.network().disconnect(); });
    ASSERT_TRUE(
        net_.runUntil([&] { return all([](auto& s) { return s.client().scene().name() == "Rooms"; }); }, 4));
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& message : shown)
        EXPECT_NE(message.find("referee stopped"), std::string::npos) << message;
}

}  // namespace jelly::content::test
