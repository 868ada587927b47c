// A patched client in a room of bots over real UDP: what it can learn and what it can make the others
// believe. The room is served by a jelly-server in a thread of the test, with its referees; the patched
// client is one of the bots' own clients, through whose RealtimeClient the test sends what a modified program
// would.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <thread>

#include "avatar/avatar_sight.h"
#include "bots/bot_tunables.h"
#include "core/game_data.h"
#include "core/known_roles.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/roles.h"
#include "devices/device_match_events.h"
#include "platform/realtime/message.h"
#include "protocol/call_payloads.h"
#include "protocol/event_code.h"
#include "protocol/player_keys.h"
#include "served_room.h"
#include "sim/sim_match.h"

namespace jelly::sim::test {
namespace {

using realtime::Message;
using realtime::MessageKind;
using realtime::Value;

// Game seconds around a message within which a deserter seen by the receiver counts as seen.
constexpr double kSightSlack = 2.0;

// One message that reached a client, kept as it came, with the deserters its player could see then.
struct Heard {
    double time = 0;
    Message message;
    std::set<std::int32_t> inSight;
};

// The codes whose sender or payload would tell who plays a deserter. A pad's travel is not among them: the
// traveller's avatar vanishes and appears on every screen, as every avatar's position reaches every client.
bool roleGated(std::int32_t code) {
    using C = protocol::EventCode;
    static const std::set<std::int32_t> codes = {C::kShoot,  C::kOpenSecretDoor,      C::kCloseDoor,
                                                 C::kKill,   C::kSabotageElectricity, C::kSabotageTeleport,
                                                 C::kSetRole};
    return codes.count(code) != 0;
}

bool mentions(const realtime::ValueArray& values, std::int32_t n) {
    for (const auto& v : values)
        if (const auto* i = v.get<std::int32_t>(); i && *i == n) return true;
    return false;
}

// A verdict, an ejection or the round's end: from there on the game itself shows roles.
bool showsRoles(const Message& m) {
    using C = protocol::EventCode;
    if (m.kind == MessageKind::Event)
        return m.i(0) == C::kScannedDeserter || m.i(0) == C::kScannedInnocent || m.i(0) == C::kRoundLost ||
               m.i(0) == C::kRoundWon;
    if (m.kind != MessageKind::MethodCalled) return false;
    const std::string& method = m.s(1);
    return method == protocol::ShowEjection::name || method == protocol::NoEjection::name ||
           method == protocol::WinByProgressBar::name || method == protocol::LoseByProgressBar::name;
}

class PatchedClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server_.started()) << server_.error();
        SimOptions options;
        options.players = 6;
        options.rounds = 1;
        options.seed = 5;
        options.connect = server_.address();
        std::string error;
        match_ = SimMatch::create(options, nullptr, error);
        ASSERT_TRUE(match_) << error;
        wallStart_ = std::chrono::steady_clock::now();
    }
    // One frame of every bot, held to the speed the server's referees play at.
    void step() {
        match_->step();
        std::this_thread::sleep_until(
            wallStart_ +
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(match_->time() / bots::BotTunables::serverGameSpeed)));
    }
    template <class Pred>
    bool runUntil(Pred pred, double gameSeconds) {
        const double until = match_->time() + gameSeconds;
        while (!pred()) {
            if (match_->time() > until) return false;
            step();
        }
        return true;
    }
    std::vector<session::GameSession*> bots() const { return match_->players(); }
    // Each bot's own role, as its client knows it (nothing while the draw has not reached it).
    std::map<std::int32_t, std::int32_t> ownRoles() const {
        std::map<std::int32_t, std::int32_t> roles;
        for (auto* s : bots()) {
            const auto actor = s->network().localActor();
            if (const auto r = core::knownRole(s->client(), actor)) roles[actor] = *r;
        }
        return roles;
    }

    ServedRooms server_;
    std::unique_ptr<SimMatch> match_;
    std::chrono::steady_clock::time_point wallStart_;
};

// Everything that reached an innocent's client through a round records no deserter before the round's end,
// an ejection or a verdict names one: no role of another player, no sender or avatar on a deserter's action.
TEST_F(PatchedClientTest, NothingThatReachesAnInnocentIdentifiesADeserterBeforeTheGameShowsIt) {
    std::map<session::GameSession*, std::vector<Heard>> heard;
    std::set<std::int32_t> deserters;
    for (auto* s : bots())
        s->network().setTap([&heard, &deserters, s, this](const Message& m) {
            Heard h{match_->time(), m, {}};
            for (const auto d : deserters)
                if (avatar::AvatarSight::sees(s->client(), s->network().localActor(), d)) h.inSight.insert(d);
            heard[s].push_back(std::move(h));
        });
    ASSERT_TRUE(runUntil([&] { return match_->roundRunning(); }, 120)) << "the round never started";
    // Each role card has shown by the time play begins.
    runUntil([] { return false; }, 2);
    const auto roles = ownRoles();
    std::map<std::int32_t, std::int32_t> avatarOf;
    for (const auto& [actor, role] : roles)
        if (role == core::Roles::Deserter) deserters.insert(actor);
    ASSERT_FALSE(deserters.empty());
    for (auto* s : bots())
        if (const auto* p = s->network().localPlayer())
            if (const auto it = p->properties.find(std::string(protocol::PlayerKeys::ViewID));
                it != p->properties.end())
                if (const auto* id = it->second.get<std::int32_t>()) avatarOf[p->actorNumber] = *id;
    ASSERT_TRUE(runUntil([&] { return !match_->rounds().empty(); }, 600)) << "the round never ended";

    for (auto* s : bots()) {
        const auto me = s->network().localActor();
        if (roles.at(me) != core::Roles::Innocent) continue;
        SCOPED_TRACE(s->client().name());
        const auto& all = heard[s];
        // The referee judges sight from its own copy of the avatars, a moment apart from this client's: a
        // deserter seen here within two game seconds of the message counts as seen.
        auto sawAround = [&all](double t, std::int32_t d) {
            for (const Heard& other : all)
                if (std::abs(other.time - t) <= kSightSlack && other.inSight.count(d) != 0) return true;
            return false;
        };
        for (const Heard& h : all) {
            const Message& m = h.message;
            // From a verdict, an ejection or the round's end on, the game shows roles.
            if (showsRoles(m)) break;
            if (m.kind == MessageKind::PlayerPropertiesChanged && m.i(0) != me) {
                EXPECT_EQ(m.props(2).count(std::string(protocol::PlayerKeys::MyRole)), 0u)
                    << "a role of player " << m.i(0) << " at " << h.time;
            }
            if (m.kind == MessageKind::Event && roleGated(m.i(0))) {
                // What a player could see happen may name its deserter (its sight, as its own screen had it).
                const auto sender = m.i(1);
                EXPECT_TRUE(deserters.count(sender) == 0 || sawAround(h.time, sender))
                    << "event " << m.i(0) << " stamped with deserter " << sender << " at " << h.time;
                // The referee relays a player's action with that player's actor number last.
                if (sender == realtime::kRefereeActor && !m.values(2).empty()) {
                    const auto* origin = m.values(2).back().get<std::int32_t>();
                    EXPECT_TRUE(!origin || deserters.count(*origin) == 0 || sawAround(h.time, *origin))
                        << "event " << m.i(0) << " relayed naming deserter " << *origin << " at " << h.time;
                }
                // Avatar ids are a thousand and up, so an id in a payload is the avatar and no other value.
                for (const auto d : deserters) {
                    if (avatarOf.count(d) && !sawAround(h.time, d)) {
                        EXPECT_FALSE(mentions(m.values(2), avatarOf.at(d)))
                            << "event " << m.i(0) << " names deserter " << d << "'s avatar at " << h.time;
                    }
                }
            }
        }
    }
}

// The patched client (an innocent's program) writes itself a deserter's role, sabotages the lights straight
// to everybody and through the referee, raises sixty finished steps, and forges a scan's verdict: no honest
// client shows any of it, and the round does not end on tasks.
TEST_F(PatchedClientTest, ForgeriesOfAPatchedClientAreRefusedOrChangeNothing) {
    ASSERT_TRUE(runUntil([&] { return match_->roundRunning(); }, 120)) << "the round never started";
    runUntil([] { return false; }, 3);
    const auto roles = ownRoles();
    session::GameSession* patched = nullptr;
    std::int32_t deserter = 0;
    for (auto* s : bots()) {
        const auto role = roles.at(s->network().localActor());
        if (role == core::Roles::Innocent && !patched) patched = s;
        if (role == core::Roles::Deserter) deserter = s->network().localActor();
    }
    ASSERT_NE(patched, nullptr);
    std::vector<core::Subscription> held;
    int sabotagesShown = 0, scansShown = 0;
    std::map<session::GameSession*, int> stepsBefore;
    for (auto* s : bots()) {
        if (s == patched) continue;
        held.push_back(
            core::MatchEventHub::of<devices::SabotageChanged>(s->client())
                .subscribe([&](const devices::SabotageChanged& e) { sabotagesShown += e.active; }));
        held.push_back(
            core::MatchEventHub::of<core::ScanShown>(s->client()).subscribe([&](const core::ScanShown&) {
                ++scansShown;
            }));
        stepsBefore[s] = core::GameData::statics(s->client()).gameData->totalTasksCompleted;
    }
    auto& net = patched->network();
    using C = protocol::EventCode;
    net.setLocalPlayerProperties({{std::string(protocol::PlayerKeys::MyRole), Value(core::Roles::Deserter)}});
    net.raiseEvent(C::kSabotageElectricity, {});
    net.raiseEventTo(C::kSabotageElectricity, {net.refereeActor()}, {});
    for (int k = 0; k < 60; ++k) net.raiseEvent(C::kTaskStepDone, {});
    net.raiseEvent(C::kScannedDeserter, {Value(deserter == 0 ? 1 : deserter)});
    runUntil([] { return false; }, 5);

    EXPECT_EQ(sabotagesShown, 0) << "an honest client showed the forged sabotage";
    EXPECT_EQ(scansShown, 0) << "an honest client showed the forged verdict";
    for (const auto& [s, before] : stepsBefore) {
        SCOPED_TRACE(s->client().name());
        EXPECT_LT(core::GameData::statics(s->client()).gameData->totalTasksCompleted, before + 10)
            << "the forged steps filled the bar";
        EXPECT_FALSE(core::GameData::statics(s->client()).electricityFailing);
    }
    EXPECT_TRUE(match_->rounds().empty() || match_->rounds().front().reason != "tasks")
        << "the round ended on forged steps";
    server_.stop();
    EXPECT_GT(server_.counters().relayRefused[static_cast<std::size_t>(server::RelayRefusal::NotReferee)], 0u)
        << "the service itself dropped the referee's codes from a player";
}

}  // namespace
}  // namespace jelly::sim::test
