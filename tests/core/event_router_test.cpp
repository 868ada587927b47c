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
        {"the victim's own death", EventCode::kKill,
         [&] {
             return ValueArray{other(), host()};
         },
         Sender::Other, &MatchEventCounters::handled},
        {"another's death", EventCode::kKill,
         [&] {
             return ValueArray{other(), host()};
         },
         Sender::Host, &MatchEventCounters::refusedNotOwner},
        {"an avatar nobody has", EventCode::kKill,
         [&] {
             return ValueArray{Value(9999), host()};
         },
         Sender::Other, &MatchEventCounters::refusedNotOwner},
        {"the deserter's shot", EventCode::kShoot,
         [&] {
             return ValueArray{host(), Value(0)};
         },
         Sender::Host, &MatchEventCounters::handled},
        {"a shot for another's avatar", EventCode::kShoot,
         [&] {
             return ValueArray{host(), Value(0)};
         },
         Sender::Other, &MatchEventCounters::refusedNotOwner},
        {"an innocent's shot", EventCode::kShoot,
         [&] {
             return ValueArray{other(), Value(0)};
         },
         Sender::Other, &MatchEventCounters::refusedWrongRole},
        {"a shot of an unknown kind", EventCode::kShoot,
         [&] {
             return ValueArray{host(), Value(7)};
         },
         Sender::Host, &MatchEventCounters::malformed},
        {"a short shot", EventCode::kShoot, [&] { return ValueArray{host()}; }, Sender::Host,
         &MatchEventCounters::malformed},
        {"a float for an id", EventCode::kKill,
         [&] {
             return ValueArray{Value(1.5f), host()};
         },
         Sender::Other, &MatchEventCounters::malformed},
        {"a report by its reporter", EventCode::kReportBody,
         [&] {
             return ValueArray{Value(otherActor()), Value(-1)};
         },
         Sender::Other, &MatchEventCounters::handled},
        {"a report in another's name", EventCode::kReportBody,
         [&] {
             return ValueArray{Value(hostActor()), Value(-1)};
         },
         Sender::Other, &MatchEventCounters::refusedNotOwner},
        {"the deserter's door", EventCode::kCloseDoor, [] { return ValueArray{Value(4)}; }, Sender::Host,
         &MatchEventCounters::handled},
        {"an innocent's door", EventCode::kCloseDoor, [] { return ValueArray{Value(4)}; }, Sender::Other,
         &MatchEventCounters::refusedWrongRole},
        {"a code nobody registered", EventCode::kOpenSecretDoor, [] { return ValueArray{Value(1)}; },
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
    router.dispatch(rx().client(), EventCode::kCloseDoor, {Value(1)}, hostActor());
    core::MatchEventHub::of<core::DeathCounted>(rx().client()).emit({3});
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(listener.deaths, 1);

    scene.destroy(o);
    net_.frames(2);
    const auto before = router.counters();
    router.dispatch(rx().client(), EventCode::kCloseDoor, {Value(1)}, hostActor());
    core::MatchEventHub::of<core::DeathCounted>(rx().client()).emit({3});
    EXPECT_EQ(router.counters().ignored - before.ignored, 1u) << "nobody handles the code any more";
    EXPECT_EQ(router.handlers(EventCode::kCloseDoor), 0u);
    EXPECT_EQ(core::MatchEventHub::of<core::DeathCounted>(rx().client()).subscribers(), 0u);
}

TEST(MatchSignalTest, ASubscriberRemovedDuringAnEventIsNotCalledAfterIt) {
    MatchSignal<int> signal;
    std::vector<int> seen;
    Subscription second;
    auto first = signal.subscribe([&](const int& v) {
        seen.push_back(v);
        second.reset();
    });
    second = signal.subscribe([&](const int& v) { seen.push_back(-v); });
    signal.emit(1);
    signal.emit(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    Subscription moved = std::move(first);
    signal.emit(3);
    EXPECT_EQ(seen.back(), 3) << "a moved subscription still holds";
    moved.reset();
    signal.emit(4);
    EXPECT_EQ(seen.back(), 3);
}

}  // namespace
}  // namespace jelly::core
