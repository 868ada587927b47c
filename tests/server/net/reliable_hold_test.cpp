#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/realtime/net/net_wire.h"
#include "server/net/enet_server_transport.h"

namespace jelly::server::net {
namespace {

using realtime::Channel;

// The server transport on its own clock, and one raw ENet client that records what reaches it: the channel of
// each packet and the client's datagram count when it came.
class ReliableHold : public ::testing::Test {
  protected:
    struct Arrival {
        std::uint8_t channel = 0;
        enet_uint32 datagram = 0;
    };

    void SetUp() override {
        ASSERT_EQ(enet_initialize(), 0);
        std::string error;
        server_.setReliableHold(0.010);
        ASSERT_TRUE(server_.listen("127.0.0.1", 0, error)) << error;
        client_ = enet_host_create(nullptr, 1, realtime::net::kEnetChannelCount, 0, 0);
        ASSERT_NE(client_, nullptr);
        ENetAddress to{};
        enet_address_set_host_ip(&to, "127.0.0.1");
        to.port = server_.port();
        ASSERT_NE(enet_host_connect(client_, &to, realtime::net::kEnetChannelCount, 0), nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (connection_ == 0 && std::chrono::steady_clock::now() < deadline) {
            round(clock_ += 0.001);
            pumpClient();
        }
        ASSERT_NE(connection_, 0u);
        pumpClientFor(0.05);
        arrivals_.clear();
    }
    void TearDown() override {
        if (client_ != nullptr) enet_host_destroy(client_);
        enet_deinitialize();
    }

    // One service round of the server at `now`: takes what arrived, sends what is queued.
    void round(double now) {
        ServerIncoming in;
        while (server_.receive(now, in)) {
            if (in.type == ServerIncoming::Type::Connected) connection_ = in.connection;
        }
        server_.flush();
    }
    void pumpClient() {
        ENetEvent event;
        while (enet_host_service(client_, &event, 1) > 0) {
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            arrivals_.push_back({event.channelID, client_->totalReceivedPackets});
            enet_packet_destroy(event.packet);
        }
    }
    void pumpClientFor(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) pumpClient();
    }
    // Waits (on the wall clock) until `count` packets have reached the client.
    bool arrived(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (arrivals_.size() < count && std::chrono::steady_clock::now() < deadline) pumpClient();
        return arrivals_.size() >= count;
    }
    void send(Channel channel) {
        const auto bytes = std::make_shared<const realtime::Bytes>(realtime::Bytes{1, 2, 3});
        server_.send(connection_, bytes, channel);
    }

    NetLimits limits_;
    NetCounters counters_;
    AddressCounts addresses_{64};
    EnetServerTransport server_{limits_, counters_, addresses_};
    ENetHost* client_ = nullptr;
    ConnectionId connection_ = 0;
    double clock_ = 1.0;
    std::vector<Arrival> arrivals_;
};

TEST_F(ReliableHold, AReliableMessageJustBeforeTheNextStateWaitsAndSharesItsDatagram) {
    send(Channel::UnreliableSequenced);
    round(clock_);
    ASSERT_TRUE(arrived(1));
    // 45 ms into the 50 ms beat: the message waits for the state.
    send(Channel::Reliable);
    round(clock_ + 0.045);
    pumpClientFor(0.05);
    EXPECT_EQ(arrivals_.size(), 1u);
    send(Channel::UnreliableSequenced);
    round(clock_ + 0.049);
    ASSERT_TRUE(arrived(3));
    // The held message goes ahead of the state, in the same datagram.
    EXPECT_EQ(arrivals_[1].channel, realtime::net::kReliableBundleChannel);
    EXPECT_EQ(arrivals_[2].channel, realtime::net::kStateBundleChannel);
    EXPECT_EQ(arrivals_[1].datagram, arrivals_[2].datagram);
}

// The hold never costs more than its bound, whatever the state does: a message far from the next state goes
// at once, a held one goes when the state is due even if none comes, and one held while the clock stands
// still goes after a bounded number of rounds.
TEST_F(ReliableHold, AHeldMessageGoesByItsDeadlineWithoutState) {
    struct Case {
        const char* what;
        double sentAt;
        std::vector<double> rounds;
    };
    const std::vector<Case> cases{
        {"far from the next state", 0.020, {0.020}},
        {"no state comes by the beat", 0.045, {0.045, 0.047, 0.050}},
        {"the clock stands still", 0.045, std::vector<double>(20, 0.045)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arrivals_.clear();
        clock_ += 1.0;
        send(Channel::UnreliableSequenced);
        round(clock_);
        ASSERT_TRUE(arrived(1));
        send(Channel::Reliable);
        for (const double at : c.rounds) round(clock_ + at);
        ASSERT_TRUE(arrived(2));
        EXPECT_EQ(arrivals_[1].channel, realtime::net::kReliableBundleChannel);
    }
}

}  // namespace
}  // namespace jelly::server::net
