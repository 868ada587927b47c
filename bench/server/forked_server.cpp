#include "bench/server/forked_server.h"

#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/server/core_reservation.h"
#include "bench/server/process_usage.h"
#include "server/cluster/redis_directory.h"
#include "server/net/stats_reporter.h"

namespace jelly::bench {

namespace {

// The child's loop: serve until the parent closes the stop pipe (or dies).
[[noreturn]] void serve(const server::net::NetServerOptions& options, int cpu, std::uint16_t redisPort,
                        int stopRead, int portWrite) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    pinToCore(cpu);
    server::net::NetServer server(options);
    std::string error;
    std::uint16_t port = server.start(error) ? server.port() : 0;
    std::unique_ptr<server::cluster::RedisDirectory> directory;
    if (port != 0 && redisPort != 0) {
        server::cluster::RedisDirectoryOptions cluster;
        cluster.port = redisPort;
        cluster.address = "127.0.0.1:" + std::to_string(port);
        cluster.nodeId = cluster.address;
        directory = std::make_unique<server::cluster::RedisDirectory>(cluster);
        // The load places every room on the node it means to measure: the nodes' own balancing would move
        // rooms onto nodes the load fills already.
        server::ClusterOptions balance;
        balance.loadBound = static_cast<std::int64_t>(options.limits.maxClients);
        server.service().setDirectory(directory.get(), balance);
    }
    [[maybe_unused]] const ssize_t wrote = ::write(portWrite, &port, sizeof port);
    ::close(portWrite);
    // JELLY_BENCH_STATS=1 prints the server's status line every second, to see its rates while the load runs.
    const bool stats = std::getenv("JELLY_BENCH_STATS") != nullptr;
    server::net::StatsReporter reporter(1.0);
    while (port != 0) {
        if (server.wait(5, stopRead)) break;
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        server.step(now);
        if (stats) {
            if (const auto line = reporter.poll(now, server.counters(), server.service().counters(),
                                                server.service().roomCount())) {
                std::fprintf(stderr, "server %u: %s%s\n", port, line->c_str(),
                             server.service().clusterStatus().c_str());
            }
        }
    }
    ::_exit(0);
}

}  // namespace

ForkedServer::ForkedServer(const server::net::NetServerOptions& options, int cpu, std::uint16_t redisPort) {
    int stop[2];
    int port[2];
    if (::pipe(stop) != 0) return;
    if (::pipe(port) != 0) {
        ::close(stop[0]);
        ::close(stop[1]);
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(stop[1]);
        ::close(port[0]);
        serve(options, cpu, redisPort, stop[0], port[1]);
    }
    ::close(stop[0]);
    ::close(port[1]);
    stopWrite_ = stop[1];
    std::uint16_t bound = 0;
    if (pid_ > 0 && ::read(port[0], &bound, sizeof bound) == static_cast<ssize_t>(sizeof bound))
        port_ = bound;
    ::close(port[0]);
}

ForkedServer::~ForkedServer() {
    if (stopWrite_ >= 0) ::close(stopWrite_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
}

double ForkedServer::cpuSeconds() const {
    return processCpuSeconds(pid_);
}

double ForkedServer::residentMiB() const {
    return processOwnMiB(pid_);
}

}  // namespace jelly::bench
