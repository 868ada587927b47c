#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>

#include "tests/server/net/net_harness.h"

namespace jelly::server::net::testing {
namespace {

// The server's loop blocks in NetServer::wait on the TCP sockets' context with ENet's socket and its owner's
// descriptor added: whichever has something must end the wait, however the rounds before took their
// wake-ups (the context reports a descriptor turning readable once, not its being readable).
class ServerWait : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.started());
        ASSERT_EQ(::pipe(owner_), 0);
        ASSERT_TRUE(h.connectAll(1));
    }
    void TearDown() override {
        for (const int fd : owner_) {
            if (fd >= 0) ::close(fd);
        }
    }

    LinkHarness h{Link::Tcp};
    int owner_[2] = {-1, -1};
};

TEST_F(ServerWait, TheOwnersDescriptorEndsEveryWaitWhileItIsReadable) {
    EXPECT_FALSE(h.server()->wait(0, owner_[0]));
    ASSERT_EQ(::write(owner_[1], "x", 1), 1);
    // Rounds with TCP traffic poll the context, which can take the descriptor's one wake-up before a wait.
    h.pumpFor(0.3);
    // Unread, it stays readable: a wait that missed it would run its whole time-out and say no.
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(h.server()->wait(30000, owner_[0])) << n;
}

TEST_F(ServerWait, AMessageOverTcpEndsTheWaitLongBeforeItsTimeOut) {
    h.pumpFor(0.3);
    const auto start = std::chrono::steady_clock::now();
    h.client(0).joinLobby();
    EXPECT_FALSE(h.server()->wait(30000, owner_[0]));
    // Far under the time-out, far over what a loaded machine takes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(h.waitFor([&] { return h.client(0).inLobby(); }));
}

}  // namespace
}  // namespace jelly::server::net::testing
