#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/event_router.h"
#include "protocol/call_payloads.h"
#include "protocol/event_payloads.h"
#include "two_player_room.h"

namespace jelly::core {
namespace {

using realtime::Value;
using realtime::ValueArray;

class RemoteCallRouterTest : public test::TwoPlayerRoom {
  protected:
    // The other player's copy of the host's avatar, which the calls of these tests are registered on.
    session::NetworkView& rxView() { return *rx().view(avatars_[0]); }
};

TEST_F(RemoteCallRouterTest, ACallIsCheckedOnceAgainstItsRowBeforeItsHandlerGetsTheDecodedCall) {
    auto& router = EventRouter::of(rx().client());
    int ran = 0, malformed = 0;
    auto listen = [&]<class Call>(Call) {
        router.onCall<Call>(
            rx().client(), rxView(), [&](const Call&, std::int32_t) { ++ran; },
            [&](std::int32_t) { ++malformed; });
    };
    listen(protocol::WinByProgressBar{});
    listen(protocol::AvatarAppeared{});
    listen(protocol::ReadyChanged{});
    listen(protocol::CastVote{});
    listen(protocol::StepTotal{});
    listen(protocol::ChatLine{});
    listen(protocol::WatchingCameras{});
    enum class Sender { Host, Other };
    struct Case {
        const char* what;
        std::string_view call;
        std::function<ValueArray()> args;
        Sender sender;
        std::uint64_t MatchEventCounters::*counter;  // nullptr when the call runs
    };
    const auto mine = [&] { return Value(avatars_[1]); };
    const std::vector<Case> cases = {
        {"the referee's win", "WinByProgressBar", [] { return ValueArray{}; }, Sender::Host, nullptr},
        {"a member's win", "WinByProgressBar", [] { return ValueArray{}; }, Sender::Other,
         &MatchEventCounters::refusedNotHost},
        {"a member announcing an avatar", "showTpStart", [] { return ValueArray{}; }, Sender::Other,
         &MatchEventCounters::refusedNotHost},
        {"one's own ready flag", "RPC_ChangeReadyState",
         [&] {
             return ValueArray{Value(otherActor()), Value(true)};
         },
         Sender::Other, nullptr},
        {"another's ready flag", "RPC_ChangeReadyState",
         [&] {
             return ValueArray{Value(hostActor()), Value(true)};
         },
         Sender::Other, &MatchEventCounters::refusedNotOwner},
        // A vote and a chat line go through the referee: a player's own arrives nowhere else.
        {"a vote straight from its voter", "publishMyVote",
         [&] {
             return ValueArray{mine(), Value(-1)};
         },
         Sender::Other, &MatchEventCounters::refusedNotHost},
        {"the referee's relay of a vote, naming its voter", "publishMyVote",
         [&] {
             return ValueArray{mine(), Value(-1), Value(otherActor())};
         },
         Sender::Host, nullptr},
        {"a relayed vote with no voter named", "publishMyVote",
         [&] {
             return ValueArray{mine(), Value(-1)};
         },
         Sender::Host, &MatchEventCounters::malformed},
        {"more steps than a player gets", "receive_tasks",
         [&] {
             return ValueArray{Value(24), Value(otherActor())};
         },
         Sender::Other, &MatchEventCounters::malformed},
        {"a number for a chat line", "SendChat",
         [&] {
             return ValueArray{Value(otherActor()), Value(3), Value(true), Value(otherActor())};
         },
         Sender::Host, &MatchEventCounters::malformed},
        {"a short vote", "publishMyVote",
         [&] {
             return ValueArray{mine(), Value(otherActor())};
         },
         Sender::Host, &MatchEventCounters::malformed},
        {"anybody's cameras", "WatchingCam", [] { return ValueArray{Value(true)}; }, Sender::Other, nullptr},
    };
    const std::uint64_t MatchEventCounters::*all[] = {&MatchEventCounters::malformed,
                                                      &MatchEventCounters::refusedNotHost,
                                                      &MatchEventCounters::refusedNotOwner};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = router.counters();
        const int ranBefore = ran, malformedBefore = malformed;
        rxView().receiveCall(std::string(c.call), c.args(),
                             c.sender == Sender::Host ? hostActor() : otherActor());
        const auto after = router.counters();
        for (auto counter : all) EXPECT_EQ(after.*counter - before.*counter, counter == c.counter ? 1u : 0u);
        EXPECT_EQ(ran - ranBefore, c.counter ? 0 : 1);
        EXPECT_EQ(malformed - malformedBefore, c.counter == &MatchEventCounters::malformed ? 1 : 0)
            << "the receiver hears of the malformed calls it registered for";
    }
}

TEST_F(RemoteCallRouterTest, EverySendAndCallIsCountedOnceWhereItLeavesAndOnlyOnItsRowsObject) {
    auto& sender = EventRouter::of(host().client());
    auto& receiver = EventRouter::of(rx().client());
    std::vector<std::string> lines;
    int appeared = 0;
    receiver.onCall<protocol::ChatLine>(
        rx().client(), *rx().view(protocol::ViewIds::Chat),
        [&](const protocol::ChatLine& c, std::int32_t) { lines.push_back(c.line); });
    receiver.onCall<protocol::AvatarAppeared>(
        rx().client(), rxView(), [&](const protocol::AvatarAppeared&, std::int32_t) { ++appeared; });
    auto& chat = *host().view(protocol::ViewIds::Chat);
    auto& avatar = *host().view(avatars_[0]);
    const auto before = sender.counters();
    // The event leaves as the others' match managers would hand it to their routers; this room has none.
    send(host().client(), protocol::CloseDoor{4});
    // The host is the referee: its own lines are judged here and relayed to the others.
    sender.call(chat, protocol::ChatLine{hostActor(), "to all", true});
    sender.call(chat, protocol::ChatLine{hostActor(), "only you", true});
    sender.call(avatar, protocol::AvatarAppeared{});
    // A line called on an avatar would reach no chat anywhere.
    sender.call(avatar, protocol::ChatLine{hostActor(), "lost", true});
    ASSERT_TRUE(net_.runUntil([&] { return lines.size() == 2 && appeared == 1; }, 2));
    net_.frames(3);
    EXPECT_EQ(lines, (std::vector<std::string>{"to all", "only you"}));
    EXPECT_EQ(appeared, 1);
    EXPECT_EQ(sender.counters().sent - before.sent, 1u);
    EXPECT_EQ(sender.counters().callsMade - before.callsMade, 3u);
    EXPECT_TRUE(host().client().log().contains("The call SendChat belongs on object 1"));
    EXPECT_EQ(receiver.counters().sent + receiver.counters().callsMade, 0u) << "receiving sends nothing";
}

}  // namespace
}  // namespace jelly::core
