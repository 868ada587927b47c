#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace jelly::server::cluster {

// A loopback port that was free a moment ago.
std::uint16_t freeLoopbackPort();

// A redis-server child process on a loopback port, with nothing kept on disk: the directory of a cluster on
// one machine, for tests, benchmarks and a server that runs several nodes.
class LocalRedis {
  public:
    // `port` 0 takes a free one.
    explicit LocalRedis(std::uint16_t port = 0);
    // Stops the server.
    ~LocalRedis();
    LocalRedis(const LocalRedis&) = delete;
    LocalRedis& operator=(const LocalRedis&) = delete;

    static bool installed();
    // Starts the server and waits (five seconds at most) until it answers.
    bool start();
    // Kills the server at once, as a crash would.
    void stop();
    std::uint16_t port() const { return port_; }
    std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }

  private:
    bool answers() const;

    std::uint16_t port_;
    pid_t pid_ = 0;
};

}  // namespace jelly::server::cluster
