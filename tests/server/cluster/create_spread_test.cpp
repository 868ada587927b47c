#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/realtime/connect_request.h"
#include "platform/realtime/message_codec.h"
#include "server/cluster_directory.h"
#include "server/scripted_transport.h"
#include "server/service.h"

namespace jelly::server::cluster::testing {
namespace {

using namespace jelly::realtime;

// A directory held in memory: the nodes and their loads are whatever the test says their last heartbeats
// told.
class HeldDirectory : public ClusterDirectory {
  public:
    const std::string& nodeId() const override { return self_; }
    const std::string& address() const override { return self_; }
    bool reserveName(const std::string&) override { return true; }
    void releaseName(const std::string&) override {}
    void publish(const ListedRoom&) override {}
    void withdraw(const std::string&) override {}
    void poll(double, std::int64_t, std::vector<DirectoryChange>&) override {}
    bool reachable() const override { return true; }
    const std::vector<ClusterNode>& nodes() const override { return nodes_; }

    void report(const std::string& id, std::int64_t load) {
        for (auto& node : nodes_)
            if (node.id == id) node.load = load;
    }

  private:
    std::string self_ = "a:1";
    std::vector<ClusterNode> nodes_{{"a:1", "a:1", 0}, {"b:1", "b:1", 0}, {"c:1", "c:1", 0}};
};

// Keeps the address of every redirect the service sends.
class RedirectLog : public ScriptedTransport {
  public:
    void send(ConnectionId id, const SharedBytes& bytes, Channel channel) override {
        ScriptedTransport::send(id, bytes, channel);
        Message m;
        std::string error;
        if (decodeMessage(bytes->data(), bytes->size(), Direction::ToClient, m, error) &&
            m.kind == MessageKind::Redirect)
            ++redirects[m.s(0)];
    }
    std::map<std::string, int> redirects;
};

Message createRequest(const std::string& name) {
    return {MessageKind::CreateRoom,
            {name, std::int32_t{4}, true, true, false, true, std::vector<std::string>{}, Properties{},
             std::string("")}};
}

// A node over its bound hands each lighter node rooms only while that node, counting the seats already
// sent to it since its last heartbeat, is under the bound; the rest it keeps. Before, every create of a
// burst went to the node that looked lightest, which could overfill it past what it can hold.
TEST(CreateSpreadTest, ABurstOfCreatesIsSharedOutByTheSeatsAlreadySent) {
    HeldDirectory directory;
    Service service;
    RedirectLog transport;
    service.addTransport(transport);
    ClusterOptions bound;
    bound.loadBound = 2;
    service.setDirectory(&directory, bound);
    constexpr ConnectionId kPeers = 8;
    for (ConnectionId c = 1; c <= kPeers; ++c) {
        transport.open(c);
        transport.message(c, connectRequest("1.1", "p" + std::to_string(c)));
        transport.message(c, {MessageKind::FollowRedirects, {}});
    }
    for (ConnectionId c = 1; c <= 4; ++c) transport.message(c, createRequest("BURST" + std::to_string(c)));
    service.service(1.0);
    EXPECT_EQ(transport.redirects["b:1"], 1);
    EXPECT_EQ(transport.redirects["c:1"], 1);
    EXPECT_EQ(service.roomCount(), 2u);

    // A new heartbeat from b, still under the bound, makes it take rooms again.
    directory.report("b:1", 1);
    for (ConnectionId c = 5; c <= 6; ++c) transport.message(c, createRequest("LATER" + std::to_string(c)));
    service.service(2.0);
    EXPECT_EQ(transport.redirects["b:1"], 2);
    EXPECT_EQ(transport.redirects["c:1"], 1);
    EXPECT_EQ(service.roomCount(), 3u);
}

}  // namespace
}  // namespace jelly::server::cluster::testing
