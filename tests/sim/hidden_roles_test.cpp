#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/known_roles.h"
#include "core/match_event_hub.h"
#include "core/roles.h"
#include "core/subscription.h"
#include "meetings/meeting_match_events.h"
#include "platform/realtime/realtime_listener.h"
#include "platform/session/game_session.h"
#include "protocol/event_code.h"
#include "protocol/player_keys.h"
#include "round/round_match_events.h"
#include "sim/sim_match.h"

namespace jelly::sim {
namespace {

// Eight bots with two deserters and a detective; in this seed's round a meeting ejects a deserter.
constexpr std::uint64_t kSeed = 2;
constexpr int kPlayers = 8;
constexpr double kLimit = 900;

// What reached one client that could name a role: a role written as a player property, a role event.
class RoleWireTap : public realtime::RealtimeListener {
  public:
    void onPlayerPropertiesChanged(const realtime::Player&, const realtime::Properties& changed) override {
        writtenRoles += changed.count(std::string(protocol::PlayerKeys::MyRole)) > 0 ? 1 : 0;
    }
    void onEvent(std::uint8_t code, const realtime::ValueArray&, std::int32_t) override {
        roleEvents += code == protocol::EventCode::kSetRole;
    }
    int writtenRoles = 0;
    int roleEvents = 0;
};

// What one client knew of the others' roles through the round, and when the game showed a role to all.
struct Watch {
    session::GameSession* session = nullptr;
    std::unique_ptr<RoleWireTap> tap = std::make_unique<RoleWireTap>();
    std::vector<core::Subscription> held;
    // Deserters this client knew while the round played, and whether a vote had closed by then.
    std::map<std::int32_t, bool> deserterKnownAfterAVote;
    std::set<std::int32_t> ejected;
    bool voteClosed = false;
    bool ended = false;
    bool startedKnowing = false;
    bool endedKnowingAll = false;
};

TEST(HiddenRolesTest, AClientKnowsOnlyTheRolesTheGameShowsIt) {
    SimOptions options;
    options.players = kPlayers;
    options.seed = kSeed;
    options.settings = {"deserters=2", "enabledet=1"};
    std::ostringstream out;
    std::string error;
    auto m = SimMatch::create(options, &out, error);
    ASSERT_TRUE(m) << error;
    // The roles as the referee (the room's host, once there is a room) drew them.
    auto truth = [&](std::int32_t actor) -> std::optional<std::int32_t> {
        // The room's referee, which plays no part in it, made the draw.
        auto* referee = m->referee();
        return referee ? core::KnownRoles::of(referee->client()).drawn(actor) : std::nullopt;
    };
    auto knowsExactly = [&](session::GameSession& s, bool all) {
        const auto me = s.network().localActor();
        const auto mine = truth(me);
        for (const auto* p : s.network().players()) {
            const auto role = truth(p->actorNumber);
            const bool shown = all || p->actorNumber == me || role == core::Roles::Detective ||
                               (role == core::Roles::Deserter && mine == core::Roles::Deserter);
            if (shown && core::knownRole(s.client(), p->actorNumber) != role) return false;
        }
        return true;
    };

    std::vector<Watch> watches(m->players().size());
    for (size_t i = 0; i < watches.size(); ++i) {
        auto& w = watches[i];
        w.session = m->players()[i];
        w.session->network().addListener(*w.tap);
        auto& c = w.session->client();
        w.held.push_back(core::MatchEventHub::of<round::RoundStarted>(c).subscribe(
            [&](const round::RoundStarted&) { w.startedKnowing = knowsExactly(*w.session, false); }));
        w.held.push_back(core::MatchEventHub::of<meetings::VoteClosed>(c).subscribe(
            [&](const meetings::VoteClosed&) { w.voteClosed = true; }));
        w.held.push_back(core::MatchEventHub::of<meetings::PlayerEjected>(c).subscribe(
            [&](const meetings::PlayerEjected& e) { w.ejected.insert(e.actor); }));
        w.held.push_back(
            core::MatchEventHub::of<round::RoundEnded>(c).subscribe([&](const round::RoundEnded&) {
                w.ended = true;
                w.endedKnowingAll = knowsExactly(*w.session, true);
            }));
    }
    auto allEnded = [&] {
        for (const auto& w : watches)
            if (!w.ended) return false;
        return true;
    };
    while (!allEnded() && m->time() < kLimit) {
        m->step();
        for (auto& w : watches) {
            if (w.ended) continue;
            for (const auto* p : w.session->network().players())
                if (p->actorNumber != w.session->network().localActor() &&
                    core::knownRole(w.session->client(), p->actorNumber) == core::Roles::Deserter)
                    w.deserterKnownAfterAVote.emplace(p->actorNumber, w.voteClosed);
        }
    }
    ASSERT_TRUE(allEnded()) << "the round ends everywhere by " << kLimit << " s";

    int innocentsThatLearnedAnEjectedDeserter = 0;
    for (auto& w : watches) {
        SCOPED_TRACE(w.session->client().name());
        const auto mine = truth(w.session->network().localActor());
        ASSERT_TRUE(mine);
        EXPECT_TRUE(w.startedKnowing)
            << "its own role, the detective's and a deserter its partners' at the start";
        EXPECT_TRUE(w.endedKnowingAll) << "every role when the result screen shows them";
        EXPECT_EQ(w.tap->writtenRoles, 0) << "no client writes a role";
        EXPECT_EQ(w.tap->roleEvents, 0) << "no role travels to everybody";
        if (*mine == core::Roles::Deserter) continue;
        // An innocent or the detective learns a deserter during the round only from its ejection.
        for (const auto& [actor, afterAVote] : w.deserterKnownAfterAVote) {
            EXPECT_TRUE(afterAVote) << "deserter " << actor << " known before any verdict";
            EXPECT_TRUE(w.ejected.count(actor)) << "deserter " << actor << " known but never ejected";
        }
        innocentsThatLearnedAnEjectedDeserter += !w.deserterKnownAfterAVote.empty();
    }
    EXPECT_GT(innocentsThatLearnedAnEjectedDeserter, 0) << "this seed's meeting ejects a deserter";
    for (auto& w : watches) w.session->network().removeListener(*w.tap);
}

}  // namespace
}  // namespace jelly::sim
