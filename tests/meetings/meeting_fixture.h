#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/game_states.h"
#include "core/match_event_hub.h"
#include "core/subscription.h"
#include "kills/kill_controller.h"
#include "match_fixture.h"
#include "meetings/meeting.h"
#include "meetings/meeting_caller.h"
#include "meetings/meeting_match_events.h"
#include "meetings/meeting_names.h"
#include "meetings/voting_screen.h"
#include "round/round_match_events.h"
#include "support/run_until.h"

namespace jelly::meetings::testing {

// What one client saw of the meeting, from its match events.
struct Seen {
    std::vector<meetings::PlayerEjected> ejected;
    int voids = 0;
    int meetings = 0;
    int ended = 0;
    // The call cooldown as the alert found it.
    int cooldownAtCall = -1;
    std::vector<meetings::VoteCast> votes;
    std::vector<std::string> roundEnds;
    std::vector<core::Subscription> held;
};

// A room of players in play on the shipped map with short meetings, driven through the meeting's controls.
// The network is run frame by frame, so a player can leave between any two frames.
class MeetingFixture : public content::test::MatchFixture {
  protected:
    using N = MeetingNames;

    // n players with the given roles (player 0 hosts); the room's penalty rule as asked.
    void play(const std::vector<int>& roles, int penalty = 0) {
        const int n = static_cast<int>(roles.size());
        startMatch(n, {{"discusstime", 10.0f},
                       {"votetime", 10.0f},
                       {"penalizacion", static_cast<float>(penalty)},
                       {"startnewdiscuss", 15.0f}});
        jelly::test::giveRoles(net_, std::vector<std::int32_t>(roles.begin(), roles.end()));
        jelly::test::putInPlay(net_);
        for (auto* s : net_.sessions()) watch(*s);
        run(0.2);
    }
    void watch(session::GameSession& s) {
        auto& seen = seen_[s.network().localActor()];
        seen.held.push_back(
            core::MatchEventHub::of<meetings::PlayerEjected>(s.client())
                .subscribe([&seen](const meetings::PlayerEjected& x) { seen.ejected.push_back(x); }));
        seen.held.push_back(core::MatchEventHub::of<meetings::VoteVoid>(s.client())
                                .subscribe([&seen](const meetings::VoteVoid&) { ++seen.voids; }));
        seen.held.push_back(core::MatchEventHub::of<meetings::MeetingCalled>(s.client())
                                .subscribe([&seen, &s](const meetings::MeetingCalled&) {
                                    ++seen.meetings;
                                    seen.cooldownAtCall =
                                        core::GameData::statics(s.client()).callCooldownLeft;
                                }));
        seen.held.push_back(core::MatchEventHub::of<meetings::MeetingEnded>(s.client())
                                .subscribe([&seen](const meetings::MeetingEnded&) { ++seen.ended; }));
        seen.held.push_back(core::MatchEventHub::of<round::RoundEnded>(s.client())
                                .subscribe([&seen](const round::RoundEnded& x) {
                                    seen.roundEnds.push_back(x.result + ":" + x.reason);
                                }));
        seen.held.push_back(
            core::MatchEventHub::of<meetings::VoteCast>(s.client())
                .subscribe([&seen](const meetings::VoteCast& x) { seen.votes.push_back(x); }));
    }

    void step() {
        if (frames_ == 0) base_ = net_.time();
        ++frames_;
        net_.service().service(base_ + static_cast<double>(frames_) / engine::Clock::kFramesPerSecond);
        if (auto* referees = net_.referees()) referees->frame();
        for (auto* s : net_.sessions()) s->frame();
    }
    void run(double seconds) {
        for (int i = 0; i < jelly::test::framesIn(seconds); ++i) step();
    }
    template <class Pred>
    bool runUntil(Pred pred, double seconds) {
        return jelly::test::runFramesUntil([&] { step(); }, pred, jelly::test::framesIn(seconds));
    }

    session::GameSession& s(size_t i) { return net_.session(i); }
    engine::Scene& scene(size_t i) { return s(i).client().scene(); }
    std::int32_t actor(size_t i) { return s(i).network().localActor(); }
    std::int32_t viewOf(size_t i) {
        return *protocol::intProperty(*host().network().player(actor(i)), "ViewID");
    }
    int seatOf(size_t i) { return *protocol::intProperty(*host().network().player(actor(i)), "SpawnID") + 1; }
    VotingScreen* voteScreen(size_t i) { return VotingScreen::current(scene(i)); }
    Meeting* timer(size_t i) {
        auto* o = scene(i).find(std::string(N::meeting));
        return o ? o->getComponent<Meeting>() : nullptr;
    }
    static int state(session::GameSession& x) { return statics(x).gameState; }

    // Player i calls an emergency meeting from the panel, its cooldown over; the voting screen opens
    // everywhere.
    void emergency(size_t i) {
        statics(s(i)).callCooldownLeft = 0;
        auto* panel = scene(i).instantiate(std::string(N::panelTemplate));
        ASSERT_NE(panel, nullptr);
        panel->setName(std::string(N::panel));
        step();
        ASSERT_TRUE(engine::controls::press(scene(i), std::string(N::callButton)));
        ASSERT_TRUE(runUntil(
            [&] { return all([&](auto& x) { return VotingScreen::current(x.client().scene()); }); }, 6))
            << "the voting screen did not open everywhere";
        // The screens start in the frame after they appear.
        run(0.1);
    }
    // Runs until the voting phase has begun on every client.
    void untilVoting() {
        ASSERT_TRUE(runUntil(
            [&] {
                return all([&](auto& x) {
                    auto* o = x.client().scene().find(std::string(N::meeting));
                    auto* m = o ? o->template getComponent<Meeting>() : nullptr;
                    return m && m->voting();
                });
            },
            15));
    }
    // Player i votes for player j's seat through the seat and the confirmation.
    bool voteFor(size_t i, size_t j) {
        if (!engine::controls::press(scene(i), std::string(N::seatButton) + std::to_string(seatOf(j))))
            return false;
        step();
        const bool yes = engine::controls::press(scene(i), std::string(N::voteYes));
        run(0.1);
        return yes;
    }
    bool skip(size_t i) {
        const bool ok = engine::controls::press(scene(i), std::string(N::skipButton));
        run(0.1);
        return ok;
    }
    // Runs until every client plays again; the meeting's whole result sequence fits well inside a minute.
    bool untilPlayingAgain(double seconds = 60) {
        return runUntil([&] { return all([](auto& x) { return state(x) == core::GameStates::Playing; }); },
                        seconds);
    }
    // Every client counts player i dead, as a finished death leaves it.
    void dead(size_t i) {
        const auto id = viewOf(i);
        for (auto* x : net_.sessions())
            x->view(id)->gameObject().getComponent<kills::KillController>()->isPlayerAlive = false;
    }
    bool aliveOn(size_t viewer, size_t i) {
        return s(viewer).view(viewOf(i))->gameObject().getComponent<kills::KillController>()->isPlayerAlive;
    }

    std::map<std::int32_t, Seen> seen_;
    int frames_ = 0;
    double base_ = 0;
};

}  // namespace jelly::meetings::testing
