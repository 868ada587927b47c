#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/realtime/message_codec.h"
#include "platform/realtime/realtime_client.h"
#include "server/in_process_hub.h"
#include "tests/server/harness.h"

namespace jelly::server::cluster::testing {
namespace {

using namespace jelly::realtime;
using jelly::server::testing::Recorder;

// Two nodes that are only hubs: the test plays each node's service by hand.
class TwoHubs : public Connector {
  public:
    std::unique_ptr<Transport> open(Protocol protocol) override { return hubs["a:1"].open(protocol); }
    std::unique_ptr<Transport> openAt(const std::string& address, Protocol protocol) override {
        const auto it = hubs.find(address);
        return it == hubs.end() ? nullptr : it->second.open(protocol);
    }
    bool reachesOtherNodes() const override { return true; }

    std::map<std::string, InProcessHub> hubs;
};

// One round of a node that knows the room only as the other node's: it answers each Connect and sends every
// join on to `other`. Returns the kinds it was sent.
std::vector<MessageKind> serve(InProcessHub& hub, const std::string& other, double now) {
    std::vector<MessageKind> kinds;
    ServerIncoming in;
    while (hub.receive(now, in)) {
        if (in.type != ServerIncoming::Type::Message) continue;
        Message m;
        std::string error;
        if (!decodeMessage(in.bytes->data(), in.bytes->size(), Direction::ToService, m, error)) continue;
        kinds.push_back(m.kind);
        if (m.kind == MessageKind::Connect) {
            hub.send(in.connection, encodeShared({MessageKind::Connected, {}}), Channel::Reliable);
        } else if (m.kind == MessageKind::JoinRoom) {
            hub.send(in.connection, encodeShared({MessageKind::Redirect, {other, m.s(0)}}),
                     Channel::Reliable);
        }
    }
    return kinds;
}

// Two nodes whose views disagree send a client back and forth; it gives up after a few moves and tells the
// game the join failed, instead of moving for ever.
TEST(RedirectTest, NodesThatSendAClientBackAndForthAreLeftAfterAFewMoves) {
    TwoHubs nodes;
    nodes.hubs["a:1"];
    nodes.hubs["b:2"];
    RealtimeClient client(nodes);
    Recorder rec;
    client.addListener(rec);
    ASSERT_TRUE(client.connect("1.1", "wanderer"));
    std::map<std::string, std::vector<MessageKind>> heard;
    double now = 0.0;
    const auto round = [&] {
        now += 0.02;
        for (auto& kind : serve(nodes.hubs["a:1"], "b:2", now)) heard["a:1"].push_back(kind);
        for (auto& kind : serve(nodes.hubs["b:2"], "a:1", now)) heard["b:2"].push_back(kind);
        client.service(now);
    };
    for (int n = 0; n < 5 && !client.isConnected(); ++n) round();
    ASSERT_TRUE(client.isConnected());
    ASSERT_TRUE(client.joinRoom("LOST"));
    for (int n = 0; n < 40; ++n) round();
    ASSERT_FALSE(rec.log.empty());
    EXPECT_EQ(rec.log.back().rfind("joinFailed:", 0), 0u) << rec.log.back();
    EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "connected"), 1)
        << "the moves are not news to the game";
    const auto joins = [&](const std::string& node) {
        return std::count(heard[node].begin(), heard[node].end(), MessageKind::JoinRoom);
    };
    // The first ask and three moves: a, b, a, b.
    EXPECT_EQ(joins("a:1"), 2);
    EXPECT_EQ(joins("b:2"), 2);
    // Every node it moved to heard who it is before the join, and that it follows redirects.
    EXPECT_EQ(heard["b:2"].front(), MessageKind::Connect);
    EXPECT_EQ(heard["b:2"][1], MessageKind::FollowRedirects);
    EXPECT_EQ(client.counters().malformed, 0u);
}

}  // namespace
}  // namespace jelly::server::cluster::testing
