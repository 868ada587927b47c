#include <gtest/gtest.h>

#include <algorithm>

#include "platform/realtime/error_code.h"
#include "platform/realtime/message_codec.h"
#include "tests/server/net/net_harness.h"

namespace jelly::server::net::testing {
namespace {

// The same service scenarios over every link: what works in one process must work across real sockets.
class Scenario : public ::testing::TestWithParam<Link> {
  protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can be used in
    // a member initializer.
    LinkHarness h{GetParam()};

    // A fatal failure here keeps the test body from running, so a server that did not start is not
    // reported as a string of timeouts.
    void SetUp() override { ASSERT_TRUE(h.started()); }
    // The entry may be there already or arrive while pumping; false once waitFor's default 15
    // seconds have passed.
    bool logged(int client, const std::string& entry) {
        return h.waitFor([&] { return h.rec(client).has(entry); });
    }
};

TEST_P(Scenario, CreateJoinAndPropertiesReachEveryMember) {
    ASSERT_TRUE(h.roomOf(3));
    // These need no wait: roomOf returned only after all three clients were in the room and
    // counted three players.
    EXPECT_TRUE(h.rec(0).has("created"));
    EXPECT_TRUE(h.client(0).isHost());
    EXPECT_EQ(h.client(2).localActor(), 3);
    EXPECT_EQ(h.client(2).room()->properties.at("nameRoom"), Value("ABCDEF"));

    h.client(1).setLocalPlayerProperties({{"MyColor", Value(4)}});
    h.client(0).setRoomProperties({{"deserters", Value(2.0f)}});
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(logged(n, "playerProps:2{MyColor: 4}")) << n;
        EXPECT_TRUE(logged(n, "roomProps:{deserters: 2f}")) << n;
    }
}

TEST_P(Scenario, EventsReachTheOthersWithTheStampedSender) {
    ASSERT_TRUE(h.roomOf(3));
    h.client(1).raiseEvent(9, {Value(3), Value("x"), Value(IntMap{{1, 2}})});
    EXPECT_TRUE(logged(0, "event:9 from 2"));
    EXPECT_TRUE(logged(2, "event:9 from 2"));
    ASSERT_EQ(h.rec(0).events.size(), 1u);
    EXPECT_EQ(h.rec(0).events[0].second, (ValueArray{Value(3), Value("x"), Value(IntMap{{1, 2}})}));
    // A later event to the sender proves the first one had its chance to come back, and it did not.
    h.client(2).raiseEvent(10, {});
    EXPECT_TRUE(logged(1, "event:10 from 3"));
    EXPECT_FALSE(h.rec(1).has("event:9 from 2"));
}

TEST_P(Scenario, CallsReachTheirTargetsAndKeptCallsReachLateJoiners) {
    ASSERT_TRUE(h.roomOf(3));
    // Calls are matched as text made of id, name, arguments and sender: client 1 calling ToAll on
    // id 1 with the value 1 reads "1.ToAll[1] from 2".
    const auto called = [&](int client, const std::string& call) {
        return h.waitFor([&] {
            const auto& calls = h.rec(client).calls;
            return std::find(calls.begin(), calls.end(), call) != calls.end();
        });
    };
    h.client(1).call(1, "ToAll", CallTarget::All, {Value(1)});
    h.client(2).call(2, "ToHost", CallTarget::Host, {});
    h.client(1).call(3, "Kept", CallTarget::AllKept, {Value("k")});
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(called(n, "1.ToAll[1] from 2")) << n;
    EXPECT_TRUE(called(0, "2.ToHost[] from 3"));
    EXPECT_TRUE(called(2, "3.Kept[\"k\"] from 2"));
    const int late = h.addClient();
    h.client(late).connect("1.1", "late", h.protocol());
    ASSERT_TRUE(h.waitFor([&] { return h.client(late).isConnected(); }));
    h.client(late).joinRoom("ABCDEF");
    EXPECT_TRUE(called(late, "3.Kept[\"k\"] from 2"));
    // ToAll was made before Kept by the same client, so an in-order replay that included it would
    // have delivered it by now.
    for (const auto& call : h.rec(late).calls) EXPECT_EQ(call.find("ToAll"), std::string::npos) << call;
    // Starts at 1 because client 0 is the host and rightly received ToHost.
    for (int n = 1; n < 3; ++n) {
        for (const auto& call : h.rec(n).calls)
            EXPECT_EQ(call.find("ToHost"), std::string::npos) << n << call;
    }
}

TEST_P(Scenario, TheHostLeavingMakesTheNextMemberHost) {
    ASSERT_TRUE(h.roomOf(3));
    h.client(0).leaveRoom();
    EXPECT_TRUE(logged(1, "host:2"));
    EXPECT_TRUE(logged(2, "host:2"));
    EXPECT_TRUE(h.waitFor([&] { return h.client(1).isHost(); }));
    EXPECT_TRUE(logged(2, "playerLeft:1"));
}

TEST_P(Scenario, OwnerStateReachesTheOthers) {
    ASSERT_TRUE(h.roomOf(3));
    const std::int32_t id = h.client(1).createObject("Avatar", {Value(7)});
    // The id is returned before any pumping, so the state can be set on the object straight away.
    ASSERT_GE(id, 10);
    ObjectState state;
    state.x = 3.5f;
    state.y = -2.0f;
    state.animationFlags = 5;
    h.client(1).setObjectState(id, state);
    // Client 1 owns the object, so only the other two are checked. The object can be there before
    // its first state, hence the null and hasState tests ahead of the comparison.
    for (const int n : {0, 2}) {
        EXPECT_TRUE(h.waitFor([&] {
            const NetworkObject* o = h.client(n).object(id);
            return o != nullptr && o->hasState && o->state == state;
        })) << n;
    }
}

// Every client here comes from 127.0.0.1, so over a real link a kick bars that address and with it every
// newcomer; inside the process connections have no address and only the token is barred.
TEST_P(Scenario, AKickBarsTheTokenOverEveryLinkAndTheAddressOverTheRealOnes) {
    ASSERT_TRUE(h.roomOf(3));
    const std::string barred = "joinFailed:" + std::string(errorText(ErrorCode::BarredFromRoom));
    const std::string keptId = h.client(2).playerId();
    h.client(2).disconnect();
    ASSERT_TRUE(h.client(2).connect("1.1", "p2", h.protocol()));
    ASSERT_TRUE(h.waitFor([&] { return h.client(2).isConnected(); }));
    EXPECT_EQ(h.client(2).playerId(), keptId) << "the token presented again keeps the public id";

    h.client(0).removePlayer(h.client(1).localActor(), true);
    ASSERT_TRUE(h.waitFor([&] { return !h.client(1).inRoom(); }));
    h.client(1).joinRoom("ABCDEF");
    EXPECT_TRUE(h.waitFor([&] { return h.rec(1).has(barred); }));

    const int newcomer = h.addClient();
    h.client(newcomer).connect("1.1", "new", h.protocol());
    ASSERT_TRUE(h.waitFor([&] { return h.client(newcomer).isConnected(); }));
    h.client(newcomer).joinRoom("ABCDEF");
    if (GetParam() == Link::InProcess) {
        EXPECT_TRUE(h.waitFor([&] { return h.client(newcomer).inRoom(); }));
    } else {
        EXPECT_TRUE(h.waitFor([&] { return h.rec(newcomer).has(barred); }));
    }
}

TEST_P(Scenario, AClientOfAnotherProtocolVersionHearsWhyItIsLetGo) {
    auto raw = h.connector().open(h.protocol());
    ASSERT_NE(raw, nullptr);
    raw->send(encodeShared({MessageKind::Connect, {std::string("1.1"), std::string("old")}}),
              Channel::Reliable);
    raw->flush();
    DisconnectCause cause = DisconnectCause::None;
    EXPECT_TRUE(h.waitFor([&] {
        Incoming in;
        while (raw->receive(h.now(), in))
            if (in.type == Incoming::Type::Disconnected) cause = in.cause;
        return cause != DisconnectCause::None;
    }));
    EXPECT_EQ(cause, DisconnectCause::OtherProtocolVersion);
    EXPECT_EQ(h.serviceCounters().otherProtocol, 1u);
}

INSTANTIATE_TEST_SUITE_P(AllLinks, Scenario, ::testing::Values(Link::InProcess, Link::Udp, Link::Tcp),
                         [](const auto& test) { return linkName(test.param); });

// What a client is told when the server goes away, over the two real links.
class LostServer : public ::testing::TestWithParam<Link> {};

TEST_P(LostServer, ShutdownTellsEveryClientTheCause) {
    LinkHarness h(GetParam());
    ASSERT_TRUE(h.roomOf(2));
    // The clients learn the cause during the pumping that follows, not from this call.
    h.server()->shutdown();
    for (int n = 0; n < 2; ++n) {
        EXPECT_TRUE(h.waitFor([&] { return h.rec(n).has("disconnected:DisconnectByServer"); })) << n;
        EXPECT_FALSE(h.client(n).isConnected());
    }
}

TEST_P(LostServer, SilentServerGivesClientTimeout) {
    LinkHarness h(GetParam());
    ASSERT_TRUE(h.connectAll(1));
    h.freezeServer();
    // The clients' idle timeout is 3 seconds; the longer wait of 30 leaves room for a slow
    // machine.
    EXPECT_TRUE(h.waitFor([&] { return h.rec(0).has("disconnected:ClientTimeout"); }, 30.0));
}

TEST_P(LostServer, AFullServerTurnsTheNextClientAway) {
    NetServerOptions options = testServerOptions();
    options.limits.maxClients = 2;
    LinkHarness h(GetParam(), options);
    ASSERT_TRUE(h.connectAll(2));
    // Clients 0 and 1 fill the limit of 2, so this one must be refused, without costing client 0
    // its connection.
    const int third = h.addClient();
    h.client(third).connect("1.1", "third", h.protocol());
    EXPECT_TRUE(h.waitFor([&] { return h.rec(third).has("disconnected:MaxCcuReached"); }));
    EXPECT_EQ(h.server()->counters().droppedOf(DropReason::ServerFull), 1u);
    EXPECT_TRUE(h.client(0).isConnected());
}

INSTANTIATE_TEST_SUITE_P(RealLinks, LostServer, ::testing::Values(Link::Udp, Link::Tcp),
                         [](const auto& test) { return linkName(test.param); });

TEST(TcpFallback, TheUdpAttemptFailsAndTcpWorksWhenTheServerHasNoUdp) {
    NetServerOptions options = testServerOptions();
    options.udp = false;
    LinkHarness h(Link::Tcp, options);
    ASSERT_TRUE(h.started());
    h.addClient();
    // The protocol is named here because h.protocol() would give Tcp for this harness.
    ASSERT_TRUE(h.client(0).connect("1.1", "p0", Protocol::Udp));
    EXPECT_TRUE(h.waitFor([&] { return h.rec(0).has("disconnected:ExceptionOnConnect"); }));
    EXPECT_FALSE(h.client(0).isConnected());
    // The same client object is used again: a failed attempt must leave it able to connect.
    ASSERT_TRUE(h.client(0).connect("1.1", "p0", Protocol::Tcp));
    EXPECT_TRUE(h.waitFor([&] { return h.client(0).isConnected(); }));
    h.client(0).joinLobby();
    EXPECT_TRUE(h.waitFor([&] { return h.client(0).inLobby(); }));
}

}  // namespace
}  // namespace jelly::server::net::testing
