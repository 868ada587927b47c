#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <random>

#include "platform/realtime/connect_request.h"
#include "platform/realtime/message_codec.h"
#include "platform/realtime/net/net_wire.h"
#include "platform/realtime/net/socket_handle.h"
#include "tests/server/net/net_harness.h"

namespace jelly::server::net::testing {
namespace {

using realtime::net::SocketHandle;

// The address of the test server in the byte order that the socket calls expect.
sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Two honest clients in a room, and a way to see that they still reach each other.
class BadInput : public ::testing::Test {
  protected:
    // The low rate and the two seconds of flooding let the flood test reach both the dropping of
    // messages and the end of the connection quickly.
    static NetServerOptions options() {
        NetServerOptions o = testServerOptions();
        o.limits.messagesPerSecond = 50.0;
        o.limits.messageBurst = 50.0;
        o.limits.floodSeconds = 2;
        return o;
    }
    LinkHarness h{Link::Udp, options()};
    int events_ = 0;

    void SetUp() override { ASSERT_TRUE(h.roomOf(2)); }
    std::uint16_t port() { return h.server()->port(); }
    // The honest clients still exchange an event both ways.
    bool stillServing() {
        // The number goes into both events, so the last one received can be told from any earlier
        // one.
        ++events_;
        h.client(0).raiseEvent(1, {Value(events_)});
        h.client(1).raiseEvent(2, {Value(events_)});
        const auto got = [&](int n, const std::string& e) {
            return h.waitFor([&] { return h.rec(n).has(e); });
        };
        // Waits for each direction in turn, then compares the number that client 1 received.
        return got(1, "event:1 from 1") && got(0, "event:2 from 2") &&
               h.rec(1).events.back().second[0] == Value(events_);
    }
    // A raw transport from the same connector, for sending what a real client never would.
    std::unique_ptr<Transport> rawClient(Protocol protocol) { return h.connector().open(protocol); }
    // Pumps the server and `raw` until `condition` holds.
    bool pumpWith(Transport& raw, const std::function<bool(const Incoming&)>& condition,
                  double seconds = 15.0) {
        // Once the condition has held, the loop stops reading, so later messages stay in the
        // transport for the caller. The condition sees each message once, in order.
        bool seen = false;
        h.waitFor(
            [&] {
                Incoming in;
                while (!seen && raw.receive(h.now(), in)) seen = condition(in);
                return seen;
            },
            seconds);
        return seen;
    }
};

TEST_F(BadInput, RandomDatagramsAreIgnoredWhileTheRoomPlaysOn) {
    SocketHandle udp(::socket(AF_INET, SOCK_DGRAM, 0));
    ASSERT_TRUE(udp.valid());
    const sockaddr_in to = loopback(port());
    // A fixed seed makes every run send the same datagrams.
    std::mt19937 random(1234);
    std::vector<std::uint8_t> datagram;
    for (int n = 0; n < 3000; ++n) {
        // Lengths run from 0 to 1499, so empty datagrams are tried too.
        datagram.resize(random() % 1500);
        for (auto& b : datagram) b = static_cast<std::uint8_t>(random());
        // Some look like the start of a real header: peer 0, a plausible command.
        if (n % 3 == 0 && datagram.size() > 4) datagram[0] = datagram[1] = 0;
        ::sendto(udp.get(), datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                 sizeof to);
        // Pumping after every hundred datagrams lets the server read them along the way, instead
        // of having the socket's buffer overflow and drop them unseen.
        if (n % 100 == 0) h.pump();
    }
    EXPECT_TRUE(stillServing());
    // None of the datagrams became a connection, and neither client lost its own.
    EXPECT_EQ(h.server()->counters().clients, 2u);
}

// One row of the table. An empty `counted` means that the test looks only at the closed connection
// and not at a drop reason.
struct BrokenStream {
    const char* name;
    Bytes bytes;
    // The drop the server counts, if it can tell.
    std::optional<DropReason> counted;
};

class BrokenTcpStream : public BadInput, public ::testing::WithParamInterface<BrokenStream> {};

TEST_P(BrokenTcpStream, EndsOnlyItsOwnConnection) {
    SocketHandle tcp(::socket(AF_INET, SOCK_STREAM, 0));
    const sockaddr_in to = loopback(port());
    ASSERT_EQ(::connect(tcp.get(), reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
    // The server has to accept the connection first. Otherwise the count of two awaited later
    // would already be true before the stream was read.
    ASSERT_TRUE(h.waitFor([&] { return h.server()->counters().clients == 3; }));
    const Bytes& bytes = GetParam().bytes;
    ASSERT_EQ(::send(tcp.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
    // A truncated frame is only known as such when the stream ends.
    ::shutdown(tcp.get(), SHUT_WR);
    EXPECT_TRUE(h.waitFor([&] { return h.server()->counters().clients == 2; }));
    if (GetParam().counted) {
        EXPECT_EQ(h.server()->counters().droppedOf(*GetParam().counted), 1u);
    }
    EXPECT_TRUE(stillServing());
}

// A frame starts with its length in four bytes, highest first, then comes the kind. The truncated
// row announces 100 bytes and brings 4, the oversized one announces 1,048,576, and the last has a
// correct length of 2 but the kind 77.
INSTANTIATE_TEST_SUITE_P(
    Frames, BrokenTcpStream,
    ::testing::Values(BrokenStream{"Truncated", {0, 0, 0, 100, 0, 1, 2, 3}, std::nullopt},
                      BrokenStream{"Oversized", {0, 0x10, 0, 0, 0, 1, 2, 3}, DropReason::Oversized},
                      BrokenStream{"ZeroLength", {0, 0, 0, 0}, DropReason::BadFrame},
                      BrokenStream{"UnknownKind", {0, 0, 0, 2, 77, 1}, DropReason::BadFrame}),
    [](const auto& test) { return std::string(test.param.name); });

class WrongInput : public BadInput, public ::testing::WithParamInterface<Protocol> {};

TEST_P(WrongInput, WrongShapedMessagesAreCountedAndTheSenderIsStillServed) {
    auto raw = rawClient(GetParam());
    ASSERT_TRUE(raw);
    const std::uint64_t before = h.serviceCounters().malformed;
    const Bytes junk{0xc1};
    const Bytes lonelyValue = encodeValue(Value(5));
    // A kind only the service may send, and a Connect with its fields of the wrong type.
    const Bytes wrongWay = encodeMessage({MessageKind::Connected, {}});
    const Bytes wrongTypes = encodeMessage({MessageKind::Connect, {std::int32_t{1}, std::int32_t{2}}});
    for (const Bytes* b : {&junk, &lonelyValue, &wrongWay, &wrongTypes}) {
        raw->send(std::make_shared<Bytes>(*b), Channel::Reliable);
    }
    raw->send(encodeShared(connectRequest("1.1", "raw")), Channel::Reliable);
    EXPECT_TRUE(pumpWith(*raw, [](const Incoming& in) {
        Message m;
        std::string error;
        return in.type == Incoming::Type::Message &&
               decodeMessage(in.bytes->data(), in.bytes->size(), Direction::ToClient, m, error) &&
               m.kind == MessageKind::Connected;
    }));
    EXPECT_EQ(h.serviceCounters().malformed - before, 4u);
    EXPECT_TRUE(stillServing());
}

TEST_P(WrongInput, AnOversizedMessageIsDropped) {
    auto raw = rawClient(GetParam());
    // The message is 102,400 bytes long, and its size alone has to get it refused.
    raw->send(std::make_shared<Bytes>(100 * 1024, std::uint8_t{0x90}), Channel::Reliable);
    if (GetParam() == Protocol::Udp) {
        EXPECT_TRUE(h.waitFor([&] {
            Incoming in;
            // `raw` is not one of the harness's clients, so it is polled here while the wait pumps
            // the server. What it receives does not matter.
            raw->receive(h.now(), in);
            return h.server()->counters().droppedOf(DropReason::Oversized) == 1;
        }));
    } else {
        // A stream cannot skip what it will not read: the connection ends with a cause.
        EXPECT_TRUE(pumpWith(*raw, [](const Incoming& in) {
            return in.type == Incoming::Type::Disconnected &&
                   in.cause == DisconnectCause::DisconnectByServerLogic;
        }));
        // The client can learn of the end only after the server has dropped the message, so the
        // counter needs no further wait.
        EXPECT_EQ(h.server()->counters().droppedOf(DropReason::Oversized), 1u);
    }
    EXPECT_TRUE(stillServing());
}

TEST_P(WrongInput, AFlooderLosesItsExcessThenItsConnection) {
    auto raw = rawClient(GetParam());
    raw->send(encodeShared(connectRequest("1.1", "flood")), Channel::Reliable);
    const SharedBytes nickname = encodeShared({MessageKind::SetNickname, {std::string("again")}});
    DisconnectCause cause = DisconnectCause::None;
    const bool ended = h.waitFor(
        [&] {
            for (int n = 0; n < 20 && raw->isOpen(); ++n) raw->send(nickname, Channel::Reliable);
            Incoming in;
            while (raw->receive(h.now(), in)) {
                if (in.type == Incoming::Type::Disconnected) cause = in.cause;
            }
            return cause != DisconnectCause::None;
        },
        30.0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(cause, DisconnectCause::DisconnectByOperationLimit);
    EXPECT_GT(h.server()->counters().droppedOf(DropReason::RateLimited), 0u);
    EXPECT_EQ(h.server()->counters().droppedOf(DropReason::Flooding), 1u);
    EXPECT_TRUE(stillServing());
}

INSTANTIATE_TEST_SUITE_P(BothProtocols, WrongInput, ::testing::Values(Protocol::Udp, Protocol::Tcp),
                         [](const auto& test) { return test.param == Protocol::Udp ? "Udp" : "Tcp"; });

}  // namespace
}  // namespace jelly::server::net::testing
