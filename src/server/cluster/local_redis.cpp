/*
 * Runs a redis-server child process on the loopback interface for as long as its owner object
 * lives. The constructor settles the port, start() spawns the child and then tries plain TCP
 * connects until one is accepted, and stop() kills and reaps it. The pid is the state they share:
 * above 0 means there is a child to stop, so a second start() or stop() changes nothing.
 */
#include "server/cluster/local_redis.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

extern char** environ;

namespace jelly::server::cluster {

namespace {

constexpr const char* kRedisServer = "/usr/bin/redis-server";
// Looks for the server's answer: 200 times 25 ms.
constexpr int kStartAttempts = 200;

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

}  // namespace

// Binds to port 0, which makes the kernel pick an unused port, and reads the choice back with
// getsockname. The result is 0 when either call fails.
std::uint16_t freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    std::uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

LocalRedis::LocalRedis(std::uint16_t port) : port_(port == 0 ? freeLoopbackPort() : port) {}

LocalRedis::~LocalRedis() {
    stop();
}

bool LocalRedis::installed() {
    return ::access(kRedisServer, X_OK) == 0;
}

bool LocalRedis::start() {
    if (pid_ > 0) return true;
    const std::string port = std::to_string(port_);
    std::vector<std::string> args{"redis-server", "--port", port,         "--bind", "127.0.0.1", "--save", "",
                                  "--appendonly", "no",     "--loglevel", "warning"};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not grow or go away before the spawn. The
    // null entry ends the list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Its notices would fill the owner's output.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = ::posix_spawn(&pid_, kRedisServer, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        // posix_spawn leaves the pid unspecified when it fails, and stop() would signal whatever
        // number stood there.
        pid_ = 0;
        return false;
    }
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        if (answers()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    stop();
    return false;
}

void LocalRedis::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    // Waiting for the killed child reaps it, so that no zombie is left behind.
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
}

bool LocalRedis::answers() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port_);
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

}  // namespace jelly::server::cluster
