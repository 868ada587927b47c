#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/realtime/net/net_connector.h"
#include "platform/realtime/realtime_client.h"
#include "server/cluster/redis_directory.h"
#include "server/net/net_server.h"
#include "tests/server/harness.h"

namespace jelly::server::cluster::testing {

using namespace jelly::realtime;
using jelly::server::testing::Recorder;

inline double steadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A loopback port that was free a moment ago.
inline std::uint16_t freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    std::uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

// A redis-server of the test's own on a free loopback port, with nothing kept on disk.
class RedisProcess {
  public:
    RedisProcess() : port_(freeLoopbackPort()) {}
    ~RedisProcess() { stop(); }
    RedisProcess(const RedisProcess&) = delete;
    RedisProcess& operator=(const RedisProcess&) = delete;

    static bool installed() { return ::access("/usr/bin/redis-server", X_OK) == 0; }

    // Starts the server and waits (a few seconds at most) until it answers.
    bool start() {
        if (pid_ > 0) return true;
        const std::string port = std::to_string(port_);
        std::vector<std::string> args{"redis-server", "--port",     port,     "--bind",
                                      "127.0.0.1",    "--save",     "",       "--appendonly",
                                      "no",           "--loglevel", "warning"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Its notices would fill the test's output.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned =
            ::posix_spawn(&pid_, "/usr/bin/redis-server", &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) {
            pid_ = 0;
            return false;
        }
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (answers()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }
    // Kills the server at once, as a crash would.
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
    }
    std::uint16_t port() const { return port_; }

  private:
    bool answers() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port_);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

    std::uint16_t port_;
    pid_t pid_ = 0;
};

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
    RedisProcess& redis() { return redis_; }
    ClusterNodeUnderTest& node(int n) { return *nodes_[static_cast<std::size_t>(n)]; }
    Service& service(int n) { return node(n).server->service(); }

    // A client whose first connection goes to node `n`; returns its number.
    int addClient(int n) {
        auto c = std::make_unique<RealtimeClient>(*node(n).connector);
        auto r = std::make_unique<Recorder>();
        c->addListener(*r);
        c->setObjectHost(r.get());
        clients_.push_back(std::move(c));
        recorders_.push_back(std::move(r));
        return static_cast<int>(clients_.size()) - 1;
    }
    RealtimeClient& client(int n) { return *clients_[static_cast<std::size_t>(n)]; }
    Recorder& rec(int n) { return *recorders_[static_cast<std::size_t>(n)]; }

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
        for (auto& c : clients_) c->service(t);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    bool waitFor(const std::function<bool()>& condition, double seconds = 15.0) {
        const double deadline = steadyNow() + seconds;
        while (!condition()) {
            if (steadyNow() > deadline) return false;
            pump();
        }
        return true;
    }
    void pumpFor(double seconds) {
        const double end = steadyNow() + seconds;
        while (steadyNow() < end) pump();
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
    RedisProcess redis_;
    bool started_ = false;
    std::vector<std::unique_ptr<ClusterNodeUnderTest>> nodes_;
    std::vector<std::unique_ptr<RealtimeClient>> clients_;
    std::vector<std::unique_ptr<Recorder>> recorders_;
};

}  // namespace jelly::server::cluster::testing
