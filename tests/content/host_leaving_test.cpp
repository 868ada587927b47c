#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/core_tunables.h"
#include "core/game_states.h"
#include "core/match_event_hub.h"
#include "core/roles.h"
#include "kills/kill_controller.h"
#include "kills/kill_state.h"
#include "match_fixture.h"
#include "round/round_end.h"
#include "round/round_match_events.h"
#include "round/start_sequence.h"
#include "support/run_until.h"
#include "tasks/task_progress_bar.h"

namespace jelly::content::test {
namespace {

using realtime::Value;

// The host leaves a room of four in every phase of a round; the three left must go on playing. The network
// is run frame by frame here, so that one player's program can stall (a frozen process) while the others run.
class HostLeavingTest : public MatchFixture {
  protected:
    // One frame of the service and of every program but the stalled one.
    void step() {
        if (frames_ == 0) base_ = net_.time();
        ++frames_;
        net_.service().service(base_ + static_cast<double>(frames_) / engine::Clock::kFramesPerSecond);
        if (auto* referees = net_.referees()) referees->frame();
        for (auto* s : net_.sessions())
            if (s != stalled_) s->frame();
        sampleCards();
    }
    void run(double seconds) {
        for (int i = 0; i < jelly::test::framesIn(seconds); ++i) step();
    }
    template <class Pred>
    bool runUntil(Pred pred, double seconds) {
        return jelly::test::runFramesUntil([&] { step(); }, pred, jelly::test::framesIn(seconds));
    }
    // The host quits: it leaves the room and its program ends.
    void hostLeaves() {
        auto& leaver = host();
        if (stalled_ == &leaver) stalled_ = nullptr;
        leaver.network().leaveRoom();
        net_.removeSession(leaver);
    }
    void stallHost() { stalled_ = &host(); }
    // The host presses its start control once it can be used (within `seconds`); false when it never could.
    bool hostPressesStart(double seconds) {
        return runUntil(
                   [&] { return engine::controls::canPress(host().client().scene(), "StartGameButton"); },
                   seconds) &&
               engine::controls::press(host().client().scene(), "StartGameButton");
    }

    // Gives player i a role, as the draw would, and puts every client into play.
    void roles(const std::vector<int>& byPlayer) {
        jelly::test::giveRoles(net_, std::vector<std::int32_t>(byPlayer.begin(), byPlayer.end()));
        jelly::test::putInPlay(net_);
        run(0.1);
    }
    // Marks player i dead on the host and has the host count, as a counted death does.
    void hostCountsDead(size_t i) {
        const auto id = viewOf(host(), i);
        host().view(id)->gameObject().getComponent<kills::KillController>()->isPlayerAlive = false;
        winLose(host()).checkRoundEnd();
    }
    std::int32_t viewOf(session::GameSession& observer, size_t i) {
        return *observer.network()
                    .player(net_.session(i).network().localActor())
                    ->properties.at("ViewID")
                    .get<std::int32_t>();
    }
    static round::RoundEnd& winLose(session::GameSession& s) {
        return *s.client().scene().findById(statics(s).roundEndObject)->getComponent<round::RoundEnd>();
    }
    static engine::GameObject* screen(session::GameSession& s) {
        if (auto* w = findAny(s, "WIN_SCREEN")) return w;
        return findAny(s, "LOSE_SCREEN");
    }
    bool everybodyIn(const char* sceneName) {
        return all([&](auto& s) { return s.client().scene().name() == sceneName; });
    }
    static bool playing(session::GameSession& s) { return statics(s).gameState == core::GameStates::Playing; }
    static round::StartSequence* startSequence(session::GameSession& s) {
        auto* o = findAny(s, "Startings");
        return o ? o->getComponent<round::StartSequence>() : nullptr;
    }

    // The role cards each client has shown while its start screen was up.
    void sampleCards() {
        for (auto* s : net_.sessions()) {
            if (s == stalled_ || !startingsActive(*s)) continue;
            auto* start = startSequence(*s);
            auto& scene = s->client().scene();
            const std::pair<engine::ObjectId, int> cards[] = {
                {start->deserterRoleCard, core::Roles::Deserter},
                {start->detectiveRoleCard, core::Roles::Detective},
                {start->innocentRoleCard, core::Roles::Innocent}};
            for (const auto& [id, role] : cards)
                if (auto* card = id ? scene.findById(id) : nullptr; card && card->activeSelf())
                    cardsShown_[s->client().name()].insert(role);
        }
    }

    // The room plays on: everybody is back in a fresh match scene, the host's start control takes a press and
    // a round with one deserter among the players left begins.
    void newRoundStarts() {
        const int players = static_cast<int>(net_.size());
        ASSERT_TRUE(runUntil(
            [&] {
                return all([&](auto& s) {
                    return avatarsOn(s) == players && viewIdsKnown(s) &&
                           statics(s).gameState == core::GameStates::Waiting;
                });
            },
            12))
            << "not everybody came back to the waiting room";
        ASSERT_TRUE(host().network().isHost());
        ASSERT_TRUE(hostPressesStart(5)) << "the new host's start control never became usable";
        ASSERT_TRUE(runUntil([&] { return all(playing); }, 12)) << "the new round never began everywhere";
        expectOneDeserterAndRightTasks();
    }

    // Every client plays the role the draw gave it: one deserter, who draws no tasks, while the others do,
    // and each client's reveal showed its own card only.
    void expectOneDeserterAndRightTasks() {
        // The tasks are handed out when the bar's showing clip ends.
        run(2);
        int deserters = 0;
        for (auto* s : net_.sessions()) {
            SCOPED_TRACE(s->client().name());
            const auto r = drawn(s->network().localActor());
            ASSERT_TRUE(r);
            EXPECT_EQ(role(*s, s->network().localActor()), r) << "the client knows the role the host drew";
            auto* bar = tasks::TaskProgressBar::of(s->client().scene());
            ASSERT_NE(bar, nullptr);
            if (*r == core::Roles::Deserter) {
                ++deserters;
                EXPECT_EQ(bar->myTasks, 0) << "a deserter draws no tasks";
            } else {
                EXPECT_GT(bar->myTasks, 0) << "an innocent draws tasks";
            }
            const auto& shown = cardsShown_[s->client().name()];
            EXPECT_EQ(shown, std::set<int>{*r}) << "the reveal showed another role's card";
        }
        EXPECT_EQ(deserters, 1);
    }

    session::GameSession* stalled_ = nullptr;
    double base_ = 0;
    int frames_ = 0;
    std::map<std::string, std::set<int>> cardsShown_;
};

enum class Phase { Waiting, Countdown, PlayHostInnocent, PlayHostOnlyDeserter, ResultScreen, Passage };

struct PhaseCase {
    const char* name;
    Phase phase;
};

class HostLeavesInPhase : public HostLeavingTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(HostLeavesInPhase, TheRoomPlaysOnUnderTheNewHost) {
    startMatch(4);
    std::vector<std::vector<round::RoundEnded>> ended(4);
    std::vector<core::Subscription> held;
    for (size_t k = 1; k < 4; ++k)
        held.push_back(core::MatchEventHub::of<round::RoundEnded>(net_.session(k).client())
                           .subscribe([&ended, k](const round::RoundEnded& e) { ended[k].push_back(e); }));

    switch (GetParam().phase) {
        case Phase::Waiting:
            hostLeaves();
            run(0.5);
            EXPECT_TRUE(findAny(host(), "Phone")->activeSelf()) << "the start control follows the host";
            break;
        case Phase::Countdown:
            ASSERT_TRUE(hostPressesStart(4));
            run(1.5);
            ASSERT_TRUE(all([](auto& s) { return startingsActive(s); }));
            hostLeaves();
            // The new host sees the count change and aborts the start everywhere.
            ASSERT_TRUE(runUntil([&] { return all([](auto& s) { return !startingsActive(s); }); }, 3));
            cardsShown_.clear();
            break;
        case Phase::PlayHostInnocent: {
            roles(
                {core::Roles::Innocent, core::Roles::Deserter, core::Roles::Innocent, core::Roles::Innocent});
            hostLeaves();
            run(1);
            // One deserter against two: the round goes on, until the deserter's shot evens the sides.
            EXPECT_TRUE(all([](auto& s) { return screen(s) == nullptr && playing(s); }));
            // The shot meets the victim on the new host's client, which referees the room now.
            kills::KillController::hitDecision(host().view(viewOf(host(), 1))->gameObject(),
                                               kills::BulletType::impostor, viewOf(host(), 0));
            ASSERT_TRUE(runUntil([&] { return all([](auto& s) { return screen(s) != nullptr; }); }, 10));
            for (auto* s : net_.sessions()) EXPECT_EQ(screen(*s)->name(), "LOSE_SCREEN");
            EXPECT_EQ(ended[1].at(0).reason, "deserters_majority") << "the new host decided";
            break;
        }
        case Phase::PlayHostOnlyDeserter:
            // Roles are hidden now: while the host is the referee, nobody left in the room knows that the
            // leaving host deserted. The service's own referee, who never leaves, brings this case back.
            GTEST_SKIP() << "needs the service's referee: only the leaving host knew it was the deserter";
            roles(
                {core::Roles::Deserter, core::Roles::Innocent, core::Roles::Innocent, core::Roles::Innocent});
            hostLeaves();
            // The only deserter is gone: the new host ends the round for the others.
            ASSERT_TRUE(runUntil([&] { return all([](auto& s) { return screen(s) != nullptr; }); }, 3));
            for (auto* s : net_.sessions()) EXPECT_EQ(screen(*s)->name(), "WIN_SCREEN");
            ASSERT_EQ(ended[1].size(), 1u);
            EXPECT_EQ(ended[1][0].reason, "no_deserters");
            break;
        case Phase::ResultScreen:
            roles(
                {core::Roles::Deserter, core::Roles::Innocent, core::Roles::Innocent, core::Roles::Innocent});
            hostCountsDead(0);
            ASSERT_TRUE(runUntil([&] { return all([](auto& s) { return screen(s) != nullptr; }); }, 3));
            run(2);
            hostLeaves();
            ASSERT_TRUE(runUntil([&] { return everybodyIn("LOAD"); }, core::CoreTunables::resultShow + 2));
            break;
        case Phase::Passage:
            roles(
                {core::Roles::Deserter, core::Roles::Innocent, core::Roles::Innocent, core::Roles::Innocent});
            hostCountsDead(0);
            ASSERT_TRUE(runUntil([&] { return everybodyIn("LOAD"); }, core::CoreTunables::resultShow + 2));
            hostLeaves();
            break;
    }
    ASSERT_EQ(net_.size(), 3u);
    newRoundStarts();
}

INSTANTIATE_TEST_SUITE_P(Phases, HostLeavesInPhase,
                         ::testing::Values(PhaseCase{"Waiting", Phase::Waiting},
                                           PhaseCase{"Countdown", Phase::Countdown},
                                           PhaseCase{"PlayHostInnocent", Phase::PlayHostInnocent},
                                           PhaseCase{"PlayHostOnlyDeserter", Phase::PlayHostOnlyDeserter},
                                           PhaseCase{"ResultScreen", Phase::ResultScreen},
                                           PhaseCase{"Passage", Phase::Passage}),
                         [](const auto& named) { return std::string(named.param.name); });

// A host whose program stalls is still host for the service until it is gone; whatever the others' own
// sequences passed meanwhile falls to the new host.
TEST_F(HostLeavingTest, AHostStalledBeforeItsDrawLeavesTheDrawToTheNewHost) {
    startMatch(4);
    ASSERT_TRUE(hostPressesStart(4));
    run(0.5);
    stallHost();
    // The others' countdowns end and their versus animations run out with nobody drawing.
    run(core::CoreTunables::totalCounter + core::CoreTunables::versusLength + 1);
    for (auto* s : net_.sessions()) {
        if (s == stalled_) continue;
        EXPECT_EQ(statics(*s).gameState, core::GameStates::Waiting) << "play began undrawn";
    }
    hostLeaves();
    ASSERT_TRUE(runUntil([&] { return all(playing); }, 5)) << "the new host never drew";
    expectOneDeserterAndRightTasks();
}

TEST_F(HostLeavingTest, AHostStalledAfterTheResultScreenLeavesTheReloadToTheNewHost) {
    startMatch(4);
    roles({core::Roles::Deserter, core::Roles::Innocent, core::Roles::Innocent, core::Roles::Innocent});
    hostCountsDead(0);
    ASSERT_TRUE(runUntil([&] { return all([](auto& s) { return screen(s) != nullptr; }); }, 3));
    stallHost();
    run(core::CoreTunables::resultShow + 1);
    EXPECT_TRUE(everybodyIn("Game")) << "nobody but the host reloads";
    hostLeaves();
    ASSERT_TRUE(runUntil([&] { return everybodyIn("LOAD"); }, 3)) << "the new host never reloaded";
    newRoundStarts();
}

TEST_F(HostLeavingTest, ABarThatFilledWhileNobodyWasHostEndsTheRoundUnderTheNewHost) {
    startMatch(4);
    roles({core::Roles::Innocent, core::Roles::Deserter, core::Roles::Innocent, core::Roles::Innocent});
    // The host holds no tasks, so its leaving leaves the bar's total as it was.
    for (auto* s : net_.sessions())
        if (s != &host()) tasks::TaskProgressBar::of(s->client().scene())->onShow();
    run(1);
    stallHost();
    // The last step fills the bar on the others while the host's program stands still.
    for (auto* s : net_.sessions()) {
        if (s == stalled_) continue;
        auto* data = statics(*s).gameData;
        ASSERT_GT(data->totalTasks, 0);
        data->totalTasksCompleted = data->totalTasks;
        tasks::TaskProgressBar::of(s->client().scene())->addFill(false);
    }
    run(3);
    EXPECT_EQ(screen(net_.session(1)), nullptr) << "only the host ends the round";
    hostLeaves();
    // One deserter against two innocents: only the full bar, tested again after the leaver, ends this round.
    ASSERT_TRUE(runUntil([&] { return all([](auto& s) { return screen(s) != nullptr; }); }, 3));
    for (auto* s : net_.sessions()) EXPECT_EQ(screen(*s)->name(), "WIN_SCREEN");
}

// Whether the deserter is the host or not, a leaver between the draw and play may take the round with it.
TEST_F(HostLeavingTest, TheOnlyDeserterLeavingDuringTheRevealEndsTheRoundWhenPlayBegins) {
    startMatch(4);
    ASSERT_TRUE(hostPressesStart(4));
    run(core::CoreTunables::totalCounter + 0.5);
    ASSERT_TRUE(all([](auto& s) { return startingsActive(s); })) << "the reveal is on";
    size_t deserter = net_.size();
    for (size_t i = 0; i < net_.size(); ++i)
        if (drawn(net_.session(i).network().localActor()) == core::Roles::Deserter) deserter = i;
    ASSERT_LT(deserter, net_.size());
    auto& leaver = net_.session(deserter);
    leaver.network().leaveRoom();
    net_.removeSession(leaver);
    ASSERT_TRUE(runUntil([&] { return all([](auto& s) { return screen(s) != nullptr; }); },
                         core::CoreTunables::versusLength + core::CoreTunables::leaverRetest + 2))
        << "the round went on without a deserter";
    for (auto* s : net_.sessions()) EXPECT_EQ(screen(*s)->name(), "WIN_SCREEN");
}

// A draw that never names a player (its host stands still for good) does not hold that player for ever.
TEST_F(HostLeavingTest, AClientWhoseRoleNeverComesPlaysTheInnocentItsAvatarPublished) {
    startMatch(3);
    ASSERT_TRUE(hostPressesStart(4));
    run(0.5);
    stallHost();
    run(core::CoreTunables::totalCounter + core::CoreTunables::versusLength + 1);
    EXPECT_FALSE(playing(net_.session(1))) << "play began before the role could come";
    ASSERT_TRUE(runUntil([&] { return playing(net_.session(1)) && playing(net_.session(2)); },
                         core::CoreTunables::roleWaitLimit + 1));
    for (size_t i : {1u, 2u}) EXPECT_EQ(role(net_.session(i), net_.session(i).network().localActor()), 2);
}

// Roles that arrive after the versus animation: every client waits for its own, reveals it and draws the
// tasks of that role.
TEST_F(HostLeavingTest, ARoleThatArrivesLateIsRevealedAndPlayedRight) {
    startMatch(4);
    ASSERT_TRUE(hostPressesStart(4));
    // Just before the host's draw, the link slows down: the role events come well after the animation.
    run(core::CoreTunables::totalCounter *
            (core::CoreTunables::counterShow + core::CoreTunables::counterVanish) -
        0.3);
    net_.hub().setConditions({core::CoreTunables::versusLength + 1.5, 0, 0});
    run(1);
    net_.hub().setConditions({});
    run(core::CoreTunables::versusLength);
    for (auto* s : net_.sessions()) {
        if (s->network().isHost()) continue;
        EXPECT_EQ(statics(*s).gameState, core::GameStates::Waiting)
            << s->client().name() << " began play before its role came";
    }
    ASSERT_TRUE(runUntil([&] { return all(playing); }, 6));
    expectOneDeserterAndRightTasks();
}

}  // namespace
}  // namespace jelly::content::test
