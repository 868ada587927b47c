#pragma once

#include <sys/types.h>

#include <cstdint>

#include "server/net/net_server.h"

namespace jelly::bench {

// A jelly server in a child process of its own, so that its CPU time and resident memory are its alone.
class ForkedServer {
  public:
    // Forks and starts the server on 127.0.0.1 with a free port, pinned to core `cpu` (-1: wherever the
    // kernel likes), as a node of the cluster whose directory is the Redis on loopback port `redisPort` (0:
    // alone); call while the process has one thread.
    ForkedServer(const server::net::NetServerOptions& options, int cpu, std::uint16_t redisPort = 0);
    // Stops the child and waits for it.
    ~ForkedServer();
    ForkedServer(const ForkedServer&) = delete;
    ForkedServer& operator=(const ForkedServer&) = delete;

    // False when the child could not start listening.
    bool ok() const { return port_ != 0; }
    std::uint16_t port() const { return port_; }
    // User plus system CPU seconds the child has used so far.
    double cpuSeconds() const;
    // Resident memory of the child that is its own (not shared with the bench it was forked from), in MiB.
    double residentMiB() const;

  private:
    pid_t pid_ = -1;
    int stopWrite_ = -1;
    std::uint16_t port_ = 0;
};

}  // namespace jelly::bench
