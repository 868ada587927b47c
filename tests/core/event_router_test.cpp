#include "core/event_router.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "platform/engine/component.h"
#include "platform/engine/scene.h"
#include "platform/realtime/realtime_listener.h"
#include "platform/session/network_view.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "protocol/player_keys.h"
#include "two_player_room.h"

namespace jelly::core {
namespace {

using protocol::EventCode;
using realtime::Value;
using realtime::ValueArray;

class EventRouterTest : public test::TwoPlayerRoom {};

TEST_F(EventRouterTest, EachRuleRefusesOnceBeforeAnyHandlerAndCountsItsOwnRefusals) {
    auto& router = EventRouter::of(rx().client());
    int calls = 0;
    std::vector<Subscription> held;
    auto count = [&]<class Event>(Event) {
        held.push_back(router.on<Event>([&](const Event&, std::int32_t) { ++calls; }));
    };
    count(protocol::StartMatch{});
    count(protocol::ScannedDeserter{});
    count(protocol::Shoot{});
    count(protocol::Kill{});
    count(protocol::CloseDoor{});
    count(protocol::ReportBody{});
    count(protocol::RoundLost{});
    enum class Sender { Host, Other };
    struct Case {
        const char* what;
        std::uint8_t code;
        std::function<ValueArray()> payload;
        Sender sender;
        std::uint64_t MatchEventCounters::*counter;
    };
    const auto host = [&] { return Value(avatars_[0]); };
    const auto other = [&] { return Value(avatars_[1]); };
    const std::vector<Case> cases = {
        {"the host starts", EventCode::kStartMatch, [] { return ValueArray{}; }, Sender::Host,
         &MatchEventCounters::handled},
        {"a member starts", EventCode::kStartMatch, [] { return ValueArray{}; }, Sender::Other,
         &MatchEventCounters::refusedNotHost},
        // Roles travel only as the referee's calls to the clients that may know them: nobody handles this
        // code.
        {"a member hands out roles as an event", EventCode::kSetRole,
         [&] {
             return ValueArray{other(), Value(0)};
         },
         Sender::Other, &MatchEventCounters::ignored},
        {"the referee's verdict", EventCode::kScannedDeserter, [&] { return ValueArray{Value(hostActor())}; },
         Sender::Host, &MatchEventCounters::handled},
        {"a member's forged verdict", EventCode::kScannedDeserter,
         [&] { return ValueArray{Value(hostActor())}; }, Sender::Other, &MatchEventCounters::refusedNotHost},
        // The referee is the host until the service holds one of its own.
        {"the referee's loss", EventCode::kRoundLost, [] { return ValueArray{Value(false)}; }, Sender::Host,
         &MatchEventCounters::handled},
        {"a member's loss", EventCode::kRoundLost, [] { return ValueArray{Value(false)}; }, Sender::Other,
         &MatchEventCounters::refusedNotHost},
        {"a verdict on a name", EventCode::kScannedDeserter, [] { return ValueArray{Value("P1")}; },
         Sender::Host, &MatchEventCounters::malformed},
        // A death is the referee's word, never the victim's own.
        {"the referee's death of a player", EventCode::kKill,
         [&] {
             return ValueArray{other(), host()};
         },
         Sender::Host, &MatchEventCounters::handled},
        {"the victim's own death", EventCode::kKill,
         [&] {
             return ValueArray{other(), host()};
         },
         Sender::Other, &MatchEventCounters::refusedNotHost},
        // Shots, reports and doors go through the referee (the host here): a player's own reaches nobody
        // else, and the referee's relay names the sender last (0 for none).
        {"the referee's relay of a shot", EventCode::kShoot,
         [&] {
             return ValueArray{host(), Value(0), Value(hostActor())};
         },
         Sender::Host, &MatchEventCounters::handled},
        {"a shot straight from a player", EventCode::kShoot,
         [&] {
             return ValueArray{other(), Value(0)};
         },
         Sender::Other, &MatchEventCounters::refusedNotHost},
        {"a shot of an unknown kind", EventCode::kShoot,
         [&] {
             return ValueArray{host(), Value(7), Value(hostActor())};
         },
         Sender::Host, &MatchEventCounters::malformed},
        {"a relay naming no sender at all", EventCode::kShoot,
         [&] {
             return ValueArray{host(), Value(0)};
         },
         Sender::Host, &MatchEventCounters::malformed},
        {"a short shot", EventCode::kShoot, [&] { return ValueArray{host()}; }, Sender::Host,
         &MatchEventCounters::malformed},
        {"a float for an id", EventCode::kKill,
         [&] {
             return ValueArray{Value(1.5f), host()};
         },
         Sender::Other, &MatchEventCounters::malformed},
        {"the referee's relay of a report", EventCode::kReportBody,
         [&] {
             return ValueArray{Value(otherActor()), Value(-1), Value(otherActor())};
         },
         Sender::Host, &MatchEventCounters::handled},
        {"a report straight from its reporter", EventCode::kReportBody,
         [&] {
             return ValueArray{Value(otherActor()), Value(-1)};
         },
         Sender::Other, &MatchEventCounters::refusedNotHost},
        {"the referee's relay of a door, naming nobody", EventCode::kCloseDoor,
         [] {
             return ValueArray{Value(4), Value(0)};
         },
         Sender::Host, &MatchEventCounters::handled},
        {"a door straight from a player", EventCode::kCloseDoor, [] { return ValueArray{Value(4)}; },
         Sender::Other, &MatchEventCounters::refusedNotHost},
        {"a code nobody registered", EventCode::kOpenSecretDoor,
         [] {
             return ValueArray{Value(0), Value(0)};
         },
         Sender::Host, &MatchEventCounters::ignored},
        {"an unknown code", 200, [] { return ValueArray{}; }, Sender::Host, &MatchEventCounters::ignored},
    };
    const std::uint64_t MatchEventCounters::*all[] = {
        &MatchEventCounters::handled,         &MatchEventCounters::ignored,
        &MatchEventCounters::malformed,       &MatchEventCounters::refusedNotHost,
        &MatchEventCounters::refusedNotOwner, &MatchEventCounters::refusedWrongRole};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = router.counters();
        const int callsBefore = calls;
        router.dispatch(rx().client(), c.code, c.payload(),
                        c.sender == Sender::Host ? hostActor() : otherActor());
        const auto after = router.counters();
        for (auto counter : all) EXPECT_EQ(after.*counter - before.*counter, counter == c.counter ? 1u : 0u);
        const bool refusal = c.counter == &MatchEventCounters::refusedNotHost ||
                             c.counter == &MatchEventCounters::refusedNotOwner ||
                             c.counter == &MatchEventCounters::refusedWrongRole;
        EXPECT_EQ(after.refused - before.refused, refusal ? 1u : 0u);
        EXPECT_EQ(calls - callsBefore, c.counter == &MatchEventCounters::handled ? 1 : 0);
    }
    EXPECT_TRUE(rx().client().log().contains("Refused event 0: sent by player"));
    EXPECT_TRUE(rx().client().log().contains("Dropped event 2"));
    EXPECT_TRUE(router.refusalsBySender().empty()) << "only the referee holds refusals against senders";
}

// Hands the events this client receives to its router, as the match manager does.
struct RouterFeed : realtime::RealtimeListener {
    explicit RouterFeed(session::GameSession& s) : session(s) { s.network().addListener(*this); }
    ~RouterFeed() override { session.network().removeListener(*this); }
    void onEvent(std::uint8_t code, const ValueArray& payload, std::int32_t sender) override {
        EventRouter::of(session.client()).dispatch(session.client(), code, payload, sender);
    }
    session::GameSession& session;
};

// What the other player's handlers got: the code, the sender the router named and the first value.
struct Heard {
    std::uint8_t code;
    std::int32_t sender;
    std::int32_t first;
    bool operator==(const Heard&) const = default;
};

TEST_F(EventRouterTest, TheRefereeJudgesEachActionByItsOwnTruthAndRelaysOnlyWhatHolds) {
    // The host is the referee and plays the deserter (avatars_[0]); the other plays an innocent.
    auto& referee = EventRouter::of(host().client());
    RouterFeed feed(rx());
    std::vector<Heard> heard;
    std::vector<Subscription> held;
    auto& rxRouter = EventRouter::of(rx().client());
    held.push_back(rxRouter.on<protocol::Shoot>([&](const protocol::Shoot& e, std::int32_t s) {
        heard.push_back({EventCode::kShoot, s, e.shooterViewId});
    }));
    held.push_back(rxRouter.on<protocol::CloseDoor>([&](const protocol::CloseDoor& e, std::int32_t s) {
        heard.push_back({EventCode::kCloseDoor, s, e.doorId});
    }));
    held.push_back(rxRouter.on<protocol::CallMeeting>([&](const protocol::CallMeeting& e, std::int32_t s) {
        heard.push_back({EventCode::kCallMeeting, s, e.callerActor});
    }));
    bool seen = true;
    held.push_back(referee.setSight([&](std::int32_t, std::int32_t) { return seen; }));
    struct Case {
        const char* what;
        std::uint8_t code;
        std::function<ValueArray()> payload;
        std::function<void()> before;
        std::uint64_t MatchEventCounters::*refusal;  // nullptr when the referee relays it
        std::vector<Heard> expect;
    };
    auto hostAlive = [&](bool alive) { alive_[0]->alive = alive; };
    auto otherAlive = [&](bool alive) { alive_[1]->alive = alive; };
    const std::vector<Case> cases = {
        // The referee reads the role it knows the other plays, whatever the other's client claims.
        {"an innocent's shot",
         EventCode::kShoot,
         [&] {
             return ValueArray{Value(avatars_[1]), Value(0)};
         },
         [] {},
         &MatchEventCounters::refusedWrongRole,
         {}},
        {"an innocent's door",
         EventCode::kCloseDoor,
         [] { return ValueArray{Value(2)}; },
         [] {},
         &MatchEventCounters::refusedWrongRole,
         {}},
        {"a shot on another's avatar",
         EventCode::kShoot,
         [&] {
             return ValueArray{Value(avatars_[0]), Value(0)};
         },
         [] {},
         &MatchEventCounters::refusedNotOwner,
         {}},
        {"an emergency call of the living",
         EventCode::kCallMeeting,
         [&] {
             return ValueArray{Value(-1), Value(otherActor()), Value(-1)};
         },
         // Relayed to everyone but its caller, whose client ran it already: nobody else in this room.
         [&] { otherAlive(true); },
         nullptr,
         {}},
        {"an emergency call of the dead",
         EventCode::kCallMeeting,
         [&] {
             return ValueArray{Value(-1), Value(otherActor()), Value(-1)};
         },
         [&] { otherAlive(false); },
         &MatchEventCounters::refusedNotAlive,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        heard.clear();
        const auto before = referee.counters();
        referee.dispatch(host().client(), c.code, c.payload(), otherActor());
        net_.frames(3);
        if (c.refusal) {
            EXPECT_EQ(referee.counters().*c.refusal - before.*c.refusal, 1u);
        }
        EXPECT_EQ(referee.counters().refused - before.refused, c.refusal ? 1u : 0u);
        EXPECT_EQ(heard, c.expect) << "the other client hears only what the referee relays";
    }
    EXPECT_EQ(referee.refusalsBySender().at(otherActor()), 4u);

    // The referee's own actions pass the same rules: its deserter shoots and shuts doors while alive.
    hostAlive(true);
    const std::int32_t shooter = avatars_[0];
    heard.clear();
    send(host().client(), protocol::Shoot{shooter, 0});
    send(host().client(), protocol::CloseDoor{3});
    net_.frames(3);
    EXPECT_EQ(heard, (std::vector<Heard>{{EventCode::kShoot, hostActor(), shooter},
                                         {EventCode::kCloseDoor, hostActor(), 3}}));
    // Out of sight the other client gets the action with no sender and no shooter's avatar.
    seen = false;
    heard.clear();
    send(host().client(), protocol::Shoot{shooter, 0});
    send(host().client(), protocol::CloseDoor{3});
    net_.frames(3);
    EXPECT_EQ(heard, (std::vector<Heard>{{EventCode::kShoot, 0, 0}, {EventCode::kCloseDoor, 0, 3}}));
    // A dead deserter does neither.
    hostAlive(false);
    heard.clear();
    send(host().client(), protocol::Shoot{shooter, 0});
    send(host().client(), protocol::CloseDoor{3});
    net_.frames(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(referee.refusalsBySender().at(hostActor()), 2u);
}

// Holds one registration for as long as its object lives.
class Listener : public engine::Component {
  public:
    void awake() override {
        registration = EventRouter::of(client()).on<protocol::CloseDoor>(
            [this](const protocol::CloseDoor&, std::int32_t) { ++calls; });
        watching = core::MatchEventHub::of<core::DeathCounted>(client()).subscribe(
            [this](const DeathCounted&) { ++deaths; });
    }
    Subscription registration;
    Subscription watching;
    int calls = 0;
    int deaths = 0;
};

TEST_F(EventRouterTest, ARegistrationGoesWithItsComponent) {
    auto& router = EventRouter::of(rx().client());
    auto& scene = rx().client().scene();
    auto& o = scene.createObject("Doors");
    auto& listener = o.addComponent<Listener>();
    int* calls = &listener.calls;
    router.dispatch(rx().client(), EventCode::kCloseDoor, {Value(1), Value(hostActor())}, hostActor());
    core::MatchEventHub::of<core::DeathCounted>(rx().client()).emit({3});
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(listener.deaths, 1);

    scene.destroy(o);
    net_.frames(2);
    const auto before = router.counters();
    router.dispatch(rx().client(), EventCode::kCloseDoor, {Value(1), Value(hostActor())}, hostActor());
    core::MatchEventHub::of<core::DeathCounted>(rx().client()).emit({3});
    EXPECT_EQ(router.counters().ignored - before.ignored, 1u) << "nobody handles the code any more";
    EXPECT_EQ(router.handlers(EventCode::kCloseDoor), 0u);
    EXPECT_EQ(core::MatchEventHub::of<core::DeathCounted>(rx().client()).subscribers(), 0u);
}

TEST(MatchSignalTest, ASubscriberRemovedDuringAnEventIsNotCalledAfterIt) {
    MatchSignal<int> signal;
    std::vector<int> seen;
    // Declared ahead of the first handler, which captures it by reference while it is still empty.
    // The signal stands before both subscriptions and so outlives them.
    Subscription second;
    auto first = signal.subscribe([&](const int& v) {
        seen.push_back(v);
        // Removes a later subscriber while the signal is still calling its list.
        second.reset();
    });
    second = signal.subscribe([&](const int& v) { seen.push_back(-v); });
    signal.emit(1);
    signal.emit(2);
    // The second handler stores negated values, so a late call would show: {1, -1, 2} instead of
    // {1, 2}.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    // Moving hands over the registration: 3 still arrives although first has given it up, and
    // after moved.reset() the 4 does not.
    Subscription moved = std::move(first);
    signal.emit(3);
    EXPECT_EQ(seen.back(), 3) << "a moved subscription still holds";
    moved.reset();
    signal.emit(4);
    EXPECT_EQ(seen.back(), 3);
}

}  // namespace
}  // namespace jelly::core
