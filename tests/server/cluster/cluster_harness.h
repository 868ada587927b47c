#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/realtime/net/net_connector.h"
#include "platform/realtime/realtime_client.h"
#include "server/cluster/local_redis.h"
#include "server/cluster/redis_directory.h"
#include "server/net/net_server.h"
#include "tests/server/harness.h"
#include "tests/support/pump_until.h"

namespace jelly::server::cluster::testing {

using namespace jelly::realtime;
using jelly::server::testing::Recorder;

inline double steadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Directory timings short enough for tests, long enough for a loaded machine.
inline RedisDirectoryOptions testDirectoryOptions(std::uint16_t redisPort, const std::string& address) {
    RedisDirectoryOptions o;
    o.port = redisPort;
    o.nodeId = address;
    o.address = address;
    o.ttlSeconds = 1.5;
    o.heartbeatSeconds = 0.2;
    o.retrySeconds = 0.2;
    o.timeoutSeconds = 0.5;
    return o;
}

// One node: a UDP server on a free loopback port and its directory.
struct ClusterNodeUnderTest {
    std::unique_ptr<net::NetServer> server;
    std::unique_ptr<RedisDirectory> directory;
    std::unique_ptr<realtime::net::NetConnector> connector;
    std::string address;
    // A frozen node is not run: it answers nothing and its heartbeat stops, as when its process is killed.
    bool frozen = false;
};

// Nodes of one cluster and their clients, run together on the wall clock. Every check polls until its
// condition holds or a generous deadline passes.
class ClusterHarness {
  public:
    explicit ClusterHarness(int nodes, ClusterOptions cluster = {}) {
        started_ = redis_.start();
        for (int n = 0; n < nodes && started_; ++n) {
            auto node = std::make_unique<ClusterNodeUnderTest>();
            net::NetServerOptions options;
            options.bind = "127.0.0.1";
            options.port = 0;
            options.tcp = false;
            node->server = std::make_unique<net::NetServer>(options);
            std::string error;
            if (!node->server->start(error)) {
                started_ = false;
                return;
            }
            node->address = "127.0.0.1:" + std::to_string(node->server->port());
            node->directory =
                std::make_unique<RedisDirectory>(testDirectoryOptions(redis_.port(), node->address));
            node->server->service().setDirectory(node->directory.get(), cluster);
            realtime::net::NetClientOptions client;
            client.connectTimeout = 2.0;
            client.idleTimeout = 3.0;
            client.keepAliveInterval = 0.25;
            node->connector =
                std::make_unique<realtime::net::NetConnector>("127.0.0.1", node->server->port(), client);
            nodes_.push_back(std::move(node));
        }
    }

    bool started() const { return started_; }
    LocalRedis& redis() { return redis_; }
    ClusterNodeUnderTest& node(int n) { return *nodes_[static_cast<std::size_t>(n)]; }
    Service& service(int n) { return node(n).server->service(); }

    // A client whose first connection goes to node `n`; returns its number.
    int addClient(int n) { return clients_.add(*node(n).connector); }
    RealtimeClient& client(int n) { return clients_.client(n); }
    Recorder& rec(int n) { return clients_.rec(n); }

    // A connected client of node `n`, in the default lobby.
    int lobbyClient(int n, const std::string& nickname) {
        const int c = addClient(n);
        client(c).connect("1.1", nickname);
        waitFor([&] { return client(c).isConnected(); });
        client(c).joinLobby();
        waitFor([&] { return client(c).inLobby(); });
        return c;
    }

    void pump() {
        const double t = steadyNow();
        for (auto& node : nodes_) {
            if (!node->frozen) node->server->step(t);
        }
        clients_.service(t);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // Pumps until `condition` holds; false when `seconds` pass first.
    bool waitFor(const std::function<bool()>& condition, double seconds = 15.0) {
        return jelly::test::pumpUntil(
            steadyNow, [this] { pump(); }, condition, seconds);
    }
    // Pumps for a while regardless (for checks that something does not happen).
    void pumpFor(double seconds) {
        jelly::test::pumpFor(
            steadyNow, [this] { pump(); }, seconds);
    }
    // Every node mirrors `rooms` rooms of the others.
    bool everyNodeSees(std::size_t remoteRooms) {
        return waitFor([&] {
            for (auto& node : nodes_) {
                if (!node->frozen && node->server->service().remoteRoomCount() != remoteRooms) return false;
            }
            return true;
        });
    }

  private:
    LocalRedis redis_;
    bool started_ = false;
    std::vector<std::unique_ptr<ClusterNodeUnderTest>> nodes_;
    jelly::server::testing::RecordedClients clients_;
};

}  // namespace jelly::server::cluster::testing
