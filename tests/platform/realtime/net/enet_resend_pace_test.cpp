/*
 * Measures how long ENet waits between resends of a message that gets no answer, with and without
 * the pace helper. The fixture connects two local hosts and trains the round-trip estimate while
 * both are serviced. After that a test services the sender alone, so nothing is acknowledged, and
 * reads the wait and its limit straight from ENet's list of sent commands.
 */
#include "platform/realtime/net/enet_resend_pace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace jelly::realtime::net {
namespace {

// Two ENet hosts on loopback; the receiver stops answering, as on a link that loses everything for a while.
class ResendPace : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(enet_initialize(), 0);
        // Port 0 lets the system choose a free port; the host's own address, read back below,
        // holds the real one.
        ENetAddress any{ENET_HOST_ANY, 0};
        enet_address_set_host(&any, "127.0.0.1");
        receiver_ = enet_host_create(&any, 1, 1, 0, 0);
        ASSERT_NE(receiver_, nullptr);
        sender_ = enet_host_create(nullptr, 1, 1, 0, 0);
        ASSERT_NE(sender_, nullptr);
        ENetAddress to = receiver_->address;
        peer_ = enet_host_connect(sender_, &to, 1, 0);
        ASSERT_NE(peer_, nullptr);
        bool connected = false;
        // The handshake needs both hosts to be serviced in turn. The loop gives up after 200
        // rounds of 5 ms, about one second.
        for (int i = 0; i < 200 && !connected; ++i) {
            ENetEvent e;
            while (enet_host_service(receiver_, &e, 0) > 0) {
            }
            while (enet_host_service(sender_, &e, 0) > 0)
                if (e.type == ENET_EVENT_TYPE_CONNECT) connected = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(connected);
        // The minimum of 20000 ms is well above the five seconds a test may spend sending, so ENet
        // does not drop the silent peer during the measurement.
        enet_peer_timeout(peer_, EnetResendPace::kTimeoutLimit, 20000, 30000);
        // A few hundred answered messages teach ENet the loopback's short round trip.
        for (int i = 0; i < 300; ++i) {
            const char byte = 0;
            enet_peer_send(peer_, 0, enet_packet_create(&byte, 1, ENET_PACKET_FLAG_RELIABLE));
            ENetEvent e;
            // Several rounds let one message go out, be received and have its acknowledgement come
            // back to the sender.
            for (int k = 0; k < 3; ++k) {
                while (enet_host_service(sender_, &e, 0) > 0) {
                }
                while (enet_host_service(receiver_, &e, 0) > 0)
                    if (e.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(e.packet);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    void TearDown() override {
        // The framework runs this even when an assertion in SetUp failed, so either host may still
        // be null. Hosts must go before the library is shut down.
        if (sender_) enet_host_destroy(sender_);
        if (receiver_) enet_host_destroy(receiver_);
        enet_deinitialize();
    }
    // What became of one reliable message nobody acknowledges, once ENet has sent it four times (or after
    // five seconds at most).
    struct Resends {
        int tries = 0;
        enet_uint32 resendTime = 0, limit = 0;
    };
    Resends sendUnanswered(bool paced) {
        const char bytes[2] = {1, 1};
        enet_peer_send(peer_, 0, enet_packet_create(bytes, 2, ENET_PACKET_FLAG_RELIABLE));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        Resends seen;
        while (seen.tries < 4 && std::chrono::steady_clock::now() < until) {
            // Servicing is where ENet resends and lengthens the wait, so the hold is applied
            // before it and again after it, ahead of the reading below.
            if (paced) EnetResendPace::hold(*sender_);
            ENetEvent e;
            while (enet_host_service(sender_, &e, 0) > 0) {
            }
            if (paced) EnetResendPace::hold(*sender_);
            for (ENetListIterator it = enet_list_begin(&peer_->sentReliableCommands);
                 it != enet_list_end(&peer_->sentReliableCommands); it = enet_list_next(it)) {
                // The list node is the first member of ENet's command struct, which is what makes
                // this cast from the iterator valid.
                const auto* command = reinterpret_cast<const ENetOutgoingCommand*>(it);
                // Two bytes mark the measured message; training messages have one byte and may
                // still be in the list. A command leaves this list when it is due for resending,
                // so seen keeps the last values found.
                if (command->packet && command->packet->dataLength == 2)
                    seen = {command->sendAttempts, command->roundTripTimeout, command->roundTripTimeoutLimit};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return seen;
    }

    ENetHost* sender_ = nullptr;
    ENetHost* receiver_ = nullptr;
    ENetPeer* peer_ = nullptr;
};

TEST_F(ResendPace, AMessageNobodyAcknowledgesIsResentSteadilyNotEverMoreRarely) {
    // Paced, the wait between tries stays at the limit ENet gave the message when it was first sent.
    const Resends paced = sendUnanswered(true);
    // With fewer than four tries the time ran out first, and the wait would say little about the
    // pace.
    ASSERT_GE(paced.tries, 4);
    EXPECT_LE(paced.resendTime, paced.limit);
    EXPECT_EQ(peer_->state, ENET_PEER_STATE_CONNECTED) << "the connection lives on while under its time-out";
}

TEST_F(ResendPace, WithoutThePaceTheWaitDoubles) {
    const Resends unpaced = sendUnanswered(false);
    ASSERT_GE(unpaced.tries, 4);
    // For example, a first wait of 10 ms grows to 20, 40 and 80 ms over three resends, far beyond
    // a limit of 20.
    EXPECT_GT(unpaced.resendTime, unpaced.limit) << "three doublings are past twice the first wait";
}

}  // namespace
}  // namespace jelly::realtime::net
