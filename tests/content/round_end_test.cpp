#include "round/round_end.h"

#include "core/game_states.h"
#include "core/match_event_hub.h"
#include "core/roles.h"
#include "kills/kill_controller.h"
#include "kills/kill_state.h"
#include "match_fixture.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/text.h"
#include "protocol/event_code.h"
#include "protocol/view_ids.h"
#include "round/result_slot.h"
#include "round/round_match_events.h"
#include "tasks/task_progress_bar.h"

namespace jelly::content::test {
namespace {

using realtime::Value;

class RoundEndTest : public MatchFixture {
  protected:
    static round::RoundEnd& winLose(session::GameSession& s) {
        return *s.client().scene().findById(statics(s).roundEndObject)->getComponent<round::RoundEnd>();
    }
    // Gives player i a role, as the draw would, and puts every client into play.
    void roles(const std::vector<int>& byPlayer) {
        jelly::test::giveRoles(net_, std::vector<std::int32_t>(byPlayer.begin(), byPlayer.end()));
        jelly::test::putInPlay(net_);
        net_.frames(5);
    }
    // Marks player i dead on the host, whose count decides.
    void dead(size_t i) {
        auto id = *host()
                       .network()
                       .player(net_.session(i).network().localActor())
                       ->properties.at("ViewID")
                       .get<std::int32_t>();
        host().view(id)->gameObject().getComponent<kills::KillController>()->isPlayerAlive = false;
    }
    static engine::GameObject* screen(session::GameSession& s) {
        if (auto* w = findAny(s, "WIN_SCREEN")) return w;
        return findAny(s, "LOSE_SCREEN");
    }
    static int slotsNamed(engine::GameObject& screen, const std::string& prefix) {
        int n = 0;
        for (auto* c : screen.children())
            if (!c->isBeingDestroyed() && c->name().rfind(prefix, 0) == 0) ++n;
        return n;
    }
    static std::string reasonShown(engine::GameObject& screen) {
        auto* line = screen.findChild(std::string(round::RoundEnd::reasonText));
        auto* text = line ? line->getComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no reason line)";
    }
    bool everybodyIn(const char* sceneName) {
        return all([&](auto& s) { return s.client().scene().name() == sceneName; });
    }
};

struct CheckCase {
    // One role per player in session order; the length is also the number of players started.
    std::vector<int> roles;
    // Session indices, not actor numbers or avatar ids.
    std::vector<size_t> dead;
    const char* expected;  // nullptr: the round goes on
    const char* reason;    // what the host's round_end tells
    const char* line;      // why, as every client's result screen says it
};

// The match fixture derives from the plain test class, so the parameter has to come in through a
// second base.
class RoundCheckTest : public RoundEndTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(RoundCheckTest, TheHostCountsTheLivingBySide) {
    const auto& c = GetParam();
    startMatch(static_cast<int>(c.roles.size()));
    roles(c.roles);
    std::vector<std::vector<round::RoundEnded>> ended(net_.sessions().size());
    std::vector<core::Subscription> held;
    for (size_t k = 0; k < net_.sessions().size(); ++k)
        held.push_back(core::MatchEventHub::of<round::RoundEnded>(net_.session(k).client())
                           .subscribe([&ended, k](const round::RoundEnded& e) { ended[k].push_back(e); }));
    for (auto i : c.dead) dead(i);
    winLose(net_.session(1)).checkRoundEnd();  // not the host: nothing
    net_.frames(5);
    EXPECT_EQ(screen(net_.session(1)), nullptr);
    winLose(host()).checkRoundEnd();
    net_.frames(10);
    for (auto* s : net_.sessions()) {
        auto* shown = screen(*s);
        if (!c.expected) {
            EXPECT_EQ(shown, nullptr);
            EXPECT_EQ(statics(*s).gameState, core::GameStates::Playing);
            continue;
        }
        ASSERT_NE(shown, nullptr) << s->client().name();
        EXPECT_EQ(shown->name(), c.expected);
        EXPECT_EQ(statics(*s).gameState, core::GameStates::RoundOver);
        EXPECT_EQ(reasonShown(*shown), c.line) << s->client().name();
    }
    // Each client tells its ending once, with the reason its result screen shows.
    for (size_t k = 0; k < ended.size(); ++k) {
        SCOPED_TRACE(k);
        if (!c.expected) {
            EXPECT_TRUE(ended[k].empty());
            continue;
        }
        ASSERT_EQ(ended[k].size(), 1u);
        EXPECT_EQ(ended[k][0].result, std::string(c.expected) == "WIN_SCREEN" ? "win" : "lose");
        EXPECT_EQ(ended[k][0].reason, c.reason);
    }
}

// Living deserters against the living rest: 0 against 3 is a win, 2 against 2 is already a loss, 2
// against 3 goes on, and 1 against 1 after two deaths is a loss again. Equal numbers are enough
// for the deserters.
INSTANTIATE_TEST_SUITE_P(
    Counts, RoundCheckTest,
    ::testing::Values(
        CheckCase{{0, 2, 2, 2}, {0}, "WIN_SCREEN", "no_deserters", "The impostors were ejected"},
        CheckCase{{0, 0, 2, 2}, {}, "LOSE_SCREEN", "deserters_majority", "The impostors took over"},
        CheckCase{{0, 0, 2, 2, 2}, {}, nullptr, nullptr, nullptr},
        CheckCase{{0, 2, 2, 1}, {2, 3}, "LOSE_SCREEN", "deserters_majority", "The impostors took over"}));

// The clients that did not decide the end tell why from what they were sent: the teleport alarm, or a task
// bar full enough to win.
struct ReasonCase {
    // Chooses the branch in endBy; a text other than "teleport alarm" takes the task route.
    const char* how;
    const char* screen;
    const char* line;
};

class ReasonTest : public RoundEndTest, public ::testing::WithParamInterface<ReasonCase> {
  protected:
    void endBy(const std::string& how) {
        if (how == "teleport alarm") {
            // The host's own alarm ends its round; the others hear only the event.
            statics(host()).teleportFailing = true;
            host().network().raiseEvent(protocol::EventCode::kTeleportLoss, {});
            winLose(host()).showLoss();
            return;
        }
        for (auto* s : net_.sessions()) {
            statics(*s).gameData->totalTasks = 4;
            statics(*s).gameData->totalTasksCompleted = 4;
        }
        winLose(host()).decidedBy("tasks");
        host().view(protocol::ViewIds::ProgressBar)->rpc("WinByProgressBar", realtime::CallTarget::All);
    }
};

// Checks the host and the other clients alike, so a reason known only on the host would fail here.
TEST_P(ReasonTest, EveryClientSaysWhyTheRoundEnded) {
    const auto& c = GetParam();
    startMatch(3);
    roles({0, 2, 2});
    endBy(c.how);
    net_.frames(10);
    for (auto* s : net_.sessions()) {
        auto* shown = screen(*s);
        ASSERT_NE(shown, nullptr) << s->client().name();
        EXPECT_EQ(shown->name(), c.screen);
        EXPECT_EQ(reasonShown(*shown), c.line) << s->client().name();
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, ReasonTest,
                         ::testing::Values(ReasonCase{"teleport alarm", "LOSE_SCREEN",
                                                      "The teleport system was not repaired"},
                                           ReasonCase{"tasks", "WIN_SCREEN", "All tasks done"}));

TEST_F(RoundEndTest, ASecondEndingInTheSameSceneDoesNothing) {
    startMatch(3);
    roles({0, 2, 2});
    auto& w = winLose(net_.session(1));
    w.showWin();
    w.showLoss();
    w.showWin();
    net_.frames(5);
    int screens = 0;
    for (auto* o : net_.session(1).client().scene().objects())
        if ((o->name() == "WIN_SCREEN" || o->name() == "LOSE_SCREEN") && !o->isBeingDestroyed()) ++screens;
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(screen(net_.session(1))->name(), "WIN_SCREEN");
}

TEST_F(RoundEndTest, TenPlayersWithTwoDesertersFillTwoDeserterAndEightCharacterSlots) {
    startMatch(10);
    roles({2, 0, 2, 2, 1, 2, 2, 0, 2, 2});
    // The referee ends the round through the bar: every role reaches everybody first, so the innocents'
    // result screens name the two deserters too.
    tasks::TaskProgressBar::of(host().client().scene())->callWin();
    net_.frames(5);
    for (auto* s : net_.sessions()) {
        SCOPED_TRACE(s->client().name());
        auto* each = screen(*s);
        ASSERT_NE(each, nullptr);
        EXPECT_EQ(slotsNamed(*each, "Desertor_"), 2);
        EXPECT_EQ(slotsNamed(*each, "Character_"), 8);
    }
    auto* shown = screen(host());
    EXPECT_EQ(shown->findChild("Desertor_3"), nullptr);
    EXPECT_EQ(shown->findChild("Character_9"), nullptr);
    // The slots in use stand in the middle of the screen, row by row.
    for (const auto& [prefix, used] : {std::pair<std::string, int>{"Desertor_", 2}, {"Character_", 8}}) {
        float sum = 0;
        for (int i = 1; i <= used; ++i)
            sum += shown->findChild(prefix + std::to_string(i))
                       ->getComponent<engine::RectTransform>()
                       ->anchoredPosition.x;
        EXPECT_NEAR(sum, 0, 0.01) << prefix;
    }
    auto* first = shown->findChild("Desertor_1")->getComponent<round::ResultSlot>();
    EXPECT_EQ(first->name, net_.session(1).network().nickname());
    EXPECT_EQ(first->colorSelected, *host()
                                         .network()
                                         .player(net_.session(1).network().localActor())
                                         ->properties.at("MyColor")
                                         .get<std::int32_t>());
}

TEST_F(RoundEndTest, TheWinLeavesOpenScreensTheLossClosesThem) {
    startMatch(3);
    roles({0, 2, 2});
    for (size_t i : {1u, 2u}) net_.session(i).client().scene().createObject("OpenTask").setTag("Task");
    winLose(net_.session(1)).showWin();
    winLose(net_.session(2)).showLoss();
    net_.frames(2);
    EXPECT_NE(findAny(net_.session(1), "OpenTask"), nullptr);
    EXPECT_EQ(findAny(net_.session(2), "OpenTask"), nullptr);
}

TEST_F(RoundEndTest, AnEndingBeforeTheRoundShowsItsScreenAndPublishesNothing) {
    startMatch(3);
    winLose(host()).showWin();
    net_.frames(8 * 60);
    EXPECT_NE(screen(host()), nullptr);
    EXPECT_EQ(statics(host()).gameState, core::GameStates::Waiting);
    EXPECT_TRUE(everybodyIn("Game")) << "no reload";
}

TEST_F(RoundEndTest, EndingsAndKillsFromTheWrongSenderAreDropped) {
    startMatch(3);
    roles({0, 2, 2});
    auto& forger = net_.session(1);
    forger.network().raiseEvent(protocol::EventCode::kRoundLost, {Value(false)});
    forger.network().raiseEvent(protocol::EventCode::kRoundWon, {Value(0)});
    forger.network().raiseEvent(protocol::EventCode::kTeleportLoss, {});
    // The forger names another player's avatar as the victim, and the host's as the shooter.
    auto idOf = [&](size_t i) {
        return *host()
                    .network()
                    .player(net_.session(i).network().localActor())
                    ->properties.at("ViewID")
                    .get<std::int32_t>();
    };
    forger.network().raiseEvent(protocol::EventCode::kKill, {Value(idOf(2)), Value(idOf(1))});
    forger.network().raiseEvent(protocol::EventCode::kShoot, {Value(idOf(0)), Value(0)});
    net_.frames(60);
    for (size_t i : {0u, 2u}) {
        auto& s = net_.session(i);
        EXPECT_EQ(screen(s), nullptr) << s.client().name();
        // Both endings, the loss by the teleports and the kill are the referee's (the host here). The shot
        // goes through the referee, which refuses it for naming another's avatar; the other client takes
        // shots from the referee alone.
        const auto& counted = core::EventRouter::of(s.client()).counters();
        EXPECT_EQ(counted.refusedNotHost, i == 0 ? 4u : 5u);
        EXPECT_EQ(counted.refusedNotOwner, i == 0 ? 1u : 0u);
        EXPECT_TRUE(s.view(idOf(2))->gameObject().getComponent<kills::KillController>()->isPlayerAlive);
    }
    // From the host, the loss is taken.
    host().network().raiseEvent(protocol::EventCode::kRoundLost, {Value(false)});
    net_.frames(5);
    ASSERT_NE(screen(net_.session(2)), nullptr);
    EXPECT_EQ(screen(net_.session(2))->name(), "LOSE_SCREEN");
}

TEST_F(RoundEndTest, AWholeRoundEndsAndTheRoomPassesIntoAFreshMatch) {
    startMatch(3);
    startRound();
    net_.frames(60);
    // Exactly one deserter among three; the innocents hold tasks.
    size_t deserter = 0, victim = 0;
    int deserters = 0;
    for (size_t i = 0; i < 3; ++i) {
        auto r = drawn(net_.session(i).network().localActor());
        ASSERT_TRUE(r);
        if (*r == core::Roles::Deserter) ++deserters, deserter = i;
    }
    ASSERT_EQ(deserters, 1);
    victim = deserter == 0 ? 1 : 0;
    auto* bar = tasks::TaskProgressBar::of(net_.session(victim).client().scene());
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(bar->myTasks, 0);
    EXPECT_EQ(screen(host()), nullptr);

    // The deserter's bullet reaches the victim's avatar on the referee's client (the host's).
    auto& vs = net_.session(victim);
    auto viewOf = [&](session::GameSession& s) {
        return *s.network().localPlayer()->properties.at("ViewID").get<std::int32_t>();
    };
    kills::KillController::hitDecision(host().view(viewOf(vs))->gameObject(), kills::BulletType::impostor,
                                       viewOf(net_.session(deserter)));
    // One deserter against one innocent: the deserters win, everybody sees the loss.
    ASSERT_TRUE(net_.runUntil([&] { return all([](auto& s) { return screen(s) != nullptr; }); }, 10));
    for (auto* s : net_.sessions()) EXPECT_EQ(screen(*s)->name(), "LOSE_SCREEN");
    ASSERT_TRUE(net_.runUntil([&] { return everybodyIn("LOAD"); }, 8));
    ASSERT_TRUE(net_.runUntil([&] { return everybodyIn("Game"); }, 5));
    ASSERT_TRUE(net_.runUntil([&] { return all([](auto& s) { return viewIdsKnown(s); }); }, 3));
    for (auto* s : net_.sessions()) {
        EXPECT_EQ(statics(*s).gameState, core::GameStates::Waiting);
        EXPECT_FALSE(winLose(*s).endRoundCalled());
        EXPECT_EQ(avatarsOn(*s), 3) << "one fresh avatar each";
    }
    // The room is open again for joiners.
    EXPECT_TRUE(host().network().room()->open);
}

TEST_F(RoundEndTest, LeavingFromThePassageLandsInTheLobbyWhileTheOthersPlayOn) {
    startMatch(3);
    roles({0, 2, 2});
    winLose(host()).checkRoundEnd();  // one against two: goes on
    dead(1);
    winLose(host()).checkRoundEnd();
    ASSERT_TRUE(net_.runUntil([&] { return everybodyIn("LOAD"); }, 8));
    auto& leaver = net_.session(2);
    ASSERT_TRUE(net_.runUntil(
        [&] { return engine::controls::canPress(leaver.client().scene(), "ExitNowButton"); }, 2));
    ASSERT_TRUE(engine::controls::press(leaver.client().scene(), "ExitNowButton"));
    ASSERT_TRUE(net_.runUntil([&] { return leaver.client().scene().name() == "Rooms"; }, 3));
    ASSERT_TRUE(net_.runUntil(
        [&] {
            return host().client().scene().name() == "Game" &&
                   net_.session(1).client().scene().name() == "Game";
        },
        4));
    EXPECT_EQ(leaver.client().scene().name(), "Rooms");
}

TEST_F(RoundEndTest, ANewHostTakesThePassageOnWhenTheHostLeaves) {
    startMatch(3);
    roles({0, 0, 2});
    winLose(host()).checkRoundEnd();
    ASSERT_TRUE(net_.runUntil([&] { return everybodyIn("LOAD"); }, 8));
    host().network().leaveRoom();
    net_.removeSession(host());
    ASSERT_TRUE(net_.runUntil([&] { return everybodyIn("Game"); }, 4));
    for (auto* s : net_.sessions()) EXPECT_EQ(statics(*s).gameState, core::GameStates::Waiting);
}

}  // namespace
}  // namespace jelly::content::test
