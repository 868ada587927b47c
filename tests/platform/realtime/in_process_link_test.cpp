/*
 * Checks how a simulated bad link treats reliable and unreliable messages. Both tests send 200
 * numbered one-byte messages from the service side at once, then poll the client on a made-up
 * clock and judge the order and times of what arrived.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "server/in_process_hub.h"

namespace jelly::server {
namespace {

using realtime::Channel;

// What one client received of what the service sent it on one channel, with the arrival times.
struct Received {
    std::vector<std::uint8_t> order;
    std::vector<double> times;
};

Received sendAndReceive(Channel channel, LinkConditions conditions, int count) {
    InProcessHub hub(conditions, 9);
    auto client = hub.open(realtime::Protocol::Udp);
    ServerIncoming connected;
    EXPECT_TRUE(hub.receive(0.0, connected));
    // The number travels in one byte, so count must not exceed 256 or the numbers would repeat.
    for (int i = 0; i < count; ++i)
        hub.send(connected.connection,
                 std::make_shared<const realtime::Bytes>(realtime::Bytes{static_cast<std::uint8_t>(i)}),
                 channel);
    Received got;
    // Arrival times are the polling times, up to one 0.01 s step later than the true arrival.
    // Sixty simulated seconds leave room for repeated resends.
    for (double now = 0; now < 60.0; now += 0.01) {
        realtime::Incoming in;
        while (client->receive(now, in)) {
            got.order.push_back((*in.bytes)[0]);
            got.times.push_back(now);
        }
    }
    return got;
}

TEST(InProcessLinkTest, LostReliableMessagesAreSentAgainAndArriveInOrderLate) {
    constexpr int kCount = 200;
    const Received got = sendAndReceive(Channel::Reliable, {0.08, 0.04, 0.3}, kCount);
    ASSERT_EQ(got.order.size(), static_cast<size_t>(kCount)) << "every reliable message arrives";
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(got.order[static_cast<size_t>(i)], i);
    EXPECT_GT(got.times.back(), 0.08 + 0.04 + 0.1) << "the resends cost time";
}

TEST(InProcessLinkTest, LostUnreliableMessagesAreGone) {
    constexpr int kCount = 200;
    const Received got = sendAndReceive(Channel::UnreliableSequenced, {0.08, 0.04, 0.3}, kCount);
    // With a loss of 0.3 about 140 of 200 get through; the bounds of 170 and 110 leave room for
    // chance.
    EXPECT_LT(got.order.size(), static_cast<size_t>(kCount * 0.85));
    EXPECT_GT(got.order.size(), static_cast<size_t>(kCount * 0.55));
    // The last term allows for one polling step plus a little rounding.
    for (double t : got.times) EXPECT_LE(t, 0.08 + 0.04 + 0.011);
}

}  // namespace
}  // namespace jelly::server
