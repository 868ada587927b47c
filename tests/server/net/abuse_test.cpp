#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "platform/realtime/connect_request.h"
#include "platform/realtime/message_codec.h"
#include "platform/realtime/net/net_wire.h"
#include "platform/realtime/net/socket_handle.h"
#include "tests/server/net/net_harness.h"

namespace jelly::server::net::testing {
namespace {

using realtime::net::SocketHandle;

sockaddr_in address(const char* host, std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    ::inet_pton(AF_INET, host, &a.sin_addr);
    return a;
}

// A TCP connection to the test server from `from` (another loopback address stands for another machine).
SocketHandle tcpFrom(const char* from, std::uint16_t port) {
    // Binding to `from` before connecting makes the server see that address as the sender. Port 0
    // lets the system choose a free port. On failure an empty handle comes back, so callers that
    // depend on the connection check valid().
    SocketHandle s(::socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in local = address(from, 0);
    const sockaddr_in to = address("127.0.0.1", port);
    if (::bind(s.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(s.get(), reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        return SocketHandle();
    }
    return s;
}

Bytes connectFrame() {
    const Bytes connect = encodeMessage(connectRequest("1.1", "slow"));
    Bytes frame;
    realtime::net::appendFrame(frame, realtime::net::FrameKind::Message, connect.data(), connect.size());
    return frame;
}

class Abuse : public ::testing::Test {
  protected:
    // The short frame timeout keeps the slow frame test quick. The share of three per address
    // leaves room for the fixture's two clients and one more from the same address.
    static NetServerOptions options() {
        NetServerOptions o = testServerOptions();
        o.limits.frameTimeout = 0.5;
        o.limits.maxPerAddress = 3;
        o.limits.messagesPerSecond = 50.0;
        o.limits.messageBurst = 50.0;
        return o;
    }
    LinkHarness h{Link::Tcp, options()};
    int events_ = 0;

    void SetUp() override { ASSERT_TRUE(h.roomOf(2)); }
    std::uint16_t port() { return h.server()->port(); }
    bool stillServing() {
        // Each call sends a new number. The recorder keeps old events, so the event's name alone
        // would also match one from an earlier call.
        ++events_;
        h.client(0).raiseEvent(1, {Value(events_)});
        return h.waitFor([&] {
            return h.rec(1).has("event:1 from 1") && h.rec(1).events.back().second[0] == Value(events_);
        });
    }
};

TEST_F(Abuse, AFrameThatDoesNotCompleteInTimeClosesItsConnection) {
    SocketHandle slow = tcpFrom("127.0.0.1", port());
    ASSERT_TRUE(slow.valid());
    Bytes bytes = connectFrame();
    // One byte of the next frame, and nothing more.
    bytes.push_back(0);
    ASSERT_EQ(::send(slow.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
    // The two clients of the fixture and this connection make three. Waiting for it first makes
    // the later drop to two mean that the server closed this one.
    ASSERT_TRUE(h.waitFor([&] { return h.server()->counters().clients == 3; }));
    EXPECT_TRUE(h.waitFor([&] { return h.server()->counters().clients == 2; }, 10.0));
    EXPECT_EQ(h.server()->counters().droppedOf(DropReason::SlowFrame), 1u);
    EXPECT_TRUE(stillServing());
}

TEST_F(Abuse, OneAddressGetsItsShareOfSlotsAndOthersAreStillServed) {
    std::vector<SocketHandle> attacker;
    // The system completes a TCP connect before the server decides on it, so all six may seem to
    // succeed here. The counter tells which were refused: with a share of three, the other three.
    for (int n = 0; n < 6; ++n) attacker.push_back(tcpFrom("127.0.0.2", port()));
    ASSERT_TRUE(h.waitFor([&] { return h.server()->counters().droppedOf(DropReason::AddressFull) == 3; }));
    // Two clients of the fixture and the three connections that were let in.
    EXPECT_EQ(h.server()->counters().clients, 5u);
    // Over UDP too: the address's share is taken, so ENet's handshake alone gets no slot.
    ASSERT_EQ(enet_initialize(), 0);
    ENetAddress local{};
    enet_address_set_host_ip(&local, "127.0.0.2");
    ENetHost* host = enet_host_create(&local, 2, realtime::net::kEnetChannelCount, 0, 0);
    ASSERT_NE(host, nullptr);
    ENetAddress server{};
    enet_address_set_host_ip(&server, "127.0.0.1");
    server.port = port();
    // enet_host_connect() only queues the handshake. It is sent when the host is serviced in the
    // wait below.
    enet_host_connect(host, &server, realtime::net::kEnetChannelCount, 0);
    enet_host_connect(host, &server, realtime::net::kEnetChannelCount, 0);
    // The wait pumps the server, and servicing the host inside it moves the other end. A received
    // packet belongs to the caller and has to be destroyed.
    EXPECT_TRUE(h.waitFor([&] {
        ENetEvent event;
        while (enet_host_service(host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        }
        // Three refusals over TCP and now two over UDP: both protocols draw on the same share.
        return h.server()->counters().droppedOf(DropReason::AddressFull) == 5;
    }));
    enet_host_destroy(host);
    enet_deinitialize();
    // An honest client from its own address connects and plays.
    const int honest = h.addClient();
    // This client is the third from its address, which just fits the share of three.
    h.client(honest).connect("1.1", "honest", Protocol::Tcp);
    ASSERT_TRUE(h.waitFor([&] { return h.client(honest).isConnected(); }));
    h.client(honest).joinRoom("ABCDEF");
    EXPECT_TRUE(h.waitFor([&] { return h.client(honest).inRoom(); }));
    EXPECT_TRUE(stillServing());
    // Closing the attacker's connections gives its address its share back.
    attacker.clear();
    EXPECT_TRUE(h.waitFor([&] { return h.server()->counters().clients == 3; }));
    // The handle stays in a variable so that the connection is open while the count is awaited.
    SocketHandle again = tcpFrom("127.0.0.2", port());
    EXPECT_TRUE(h.waitFor([&] { return h.server()->counters().clients == 4; }));
}

// Handshakes that never finish hold ENet's peer slots as much as connections do: one address begins far more
// of them than the server has slots and never answers, and a client from elsewhere must still get in.
TEST(HalfOpen, HandshakesOfOneAddressTakeOnlyItsShareOfTheSlots) {
    // Eight slots in all and three per address: 48 handshakes would fill the server six times over
    // if each could hold a slot.
    NetServerOptions o = testServerOptions();
    o.limits.maxClients = 8;
    o.limits.maxPerAddress = 3;
    LinkHarness h(Link::Udp, o);
    ASSERT_TRUE(h.started());
    ASSERT_EQ(enet_initialize(), 0);
    ENetAddress local{};
    enet_address_set_host_ip(&local, "127.0.0.3");
    // The host needs a peer for every connect it starts, and 64 are enough for the 48 below.
    ENetHost* attacker = enet_host_create(&local, 64, realtime::net::kEnetChannelCount, 0, 0);
    ASSERT_NE(attacker, nullptr);
    ENetAddress server{};
    enet_address_set_host_ip(&server, "127.0.0.1");
    server.port = h.server()->port();
    // Each connect has its own id, so the server takes each for a new peer; the attacker never reads the
    // answers, so none of them completes.
    for (int n = 0; n < 48; ++n) enet_host_connect(attacker, &server, realtime::net::kEnetChannelCount, 0);
    // Flushing sends the queued handshakes without reading any answer, which servicing the host
    // would do.
    enet_host_flush(attacker);
    h.pumpFor(0.3);
    // A handshake that has not completed is not counted as a client.
    EXPECT_EQ(h.server()->counters().clients, 0u);
    EXPECT_TRUE(h.connectAll(3));
    enet_host_destroy(attacker);
    enet_deinitialize();
}

class HeldMessages : public ::testing::TestWithParam<Link> {};

TEST_P(HeldMessages, ReliableMessagesOverTheRateAreDelayedNotLost) {
    // All 150 events are raised at once against a burst of 50 and 50 more per second, so the last
    // ones need about two seconds. The wait of 20 leaves ample time for that.
    NetServerOptions o = testServerOptions();
    o.limits.messagesPerSecond = 50.0;
    o.limits.messageBurst = 50.0;
    LinkHarness h(GetParam(), o);
    ASSERT_TRUE(h.roomOf(2));
    constexpr int kEvents = 150;
    for (int n = 0; n < kEvents; ++n) h.client(0).raiseEvent(7, {Value(n)});
    ASSERT_TRUE(h.waitFor([&] { return h.rec(1).events.size() >= kEvents; }, 20.0));
    // Each event must sit at its own index, which checks that holding messages back neither loses,
    // repeats nor reorders them.
    for (int n = 0; n < kEvents; ++n)
        EXPECT_EQ(h.rec(1).events[static_cast<std::size_t>(n)].second[0], Value(n));
    // Some messages must have been held, or the test would pass without meeting the limit. Equal
    // numbers then show that each one was let go again.
    EXPECT_GT(h.server()->counters().held, 0u);
    EXPECT_EQ(h.server()->counters().released, h.server()->counters().held);
    EXPECT_EQ(h.server()->counters().droppedOf(DropReason::Flooding), 0u);
    EXPECT_TRUE(h.client(0).isConnected());
}

INSTANTIATE_TEST_SUITE_P(RealLinks, HeldMessages, ::testing::Values(Link::Udp, Link::Tcp),
                         [](const auto& test) { return linkName(test.param); });

}  // namespace
}  // namespace jelly::server::net::testing
