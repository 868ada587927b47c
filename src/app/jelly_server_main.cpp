// jelly-server: the realtime service on its own, over UDP (ENet) and TCP on one port number, with a referee
// in every room.

#include <signal.h>
#include <sys/signalfd.h>
#include <time.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/referee_report.h"
#include "content/game_setup.h"
#include "harness/service_referees.h"
#include "platform/realtime/net/socket_handle.h"
#include "server/cluster/redis_directory.h"
#include "server/in_process_hub.h"
#include "server/net/net_server.h"
#include "server/net/stats_reporter.h"

namespace {

using jelly::server::net::NetServer;
using jelly::server::net::NetServerOptions;
using jelly::server::net::StatsReporter;

enum class LogLevel { Error = 0, Warn = 1, Info = 2, Debug = 3 };

// The longest the loop sleeps when nothing happens, so that timers and the status line keep their pace.
constexpr int kIdleWaitMs = 10;

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The referees' frames follow the wall clock at the game's fixed rate; a server that fell behind catches up a
// few frames at a time, so that one slow round never turns into a burst that starves the network.
class RefereePace {
  public:
    // `speed`: game seconds per wall second (1 for people; `jelly sim --connect` plays faster).
    RefereePace(double start, double speed) : start_(start), rate_(kFramesPerSecond * speed) {}
    int framesDue(double now) {
        const auto due = static_cast<std::int64_t>((now - start_) * rate_);
        const auto owed = due - done_;
        if (owed > kMostAtOnce) done_ = due - kMostAtOnce;
        const int run = static_cast<int>(std::min<std::int64_t>(owed, kMostAtOnce));
        done_ += run > 0 ? run : 0;
        return run;
    }
    // Milliseconds until the next frame is due.
    int msToNext(double now) const {
        const double next = start_ + static_cast<double>(done_ + 1) / rate_;
        return std::max(0, static_cast<int>((next - now) * 1000.0));
    }

  private:
    static constexpr double kFramesPerSecond = 60.0;
    static constexpr std::int64_t kMostAtOnce = 8;
    double start_;
    double rate_;
    std::int64_t done_ = 0;
};

// CPU time this thread spends in the referees' frames, for the status line: the referees share the service's
// thread, so the process's CPU alone would not say what they cost.
class RefereeCpu {
  public:
    explicit RefereeCpu(double start) : lineStart_(start) {}
    static double threadSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
    void add(double seconds) { total_ += seconds; }
    // The cores used since the previous line (or the start) and the seconds used in all, as the line shows
    // them.
    std::string line(double now, std::size_t referees) {
        const double elapsed = now - lineStart_;
        char text[128];
        std::snprintf(text, sizeof text, " referees=%zu referee_cpu=%.3f referee_cpu_s=%.3f", referees,
                      elapsed > 0.0 ? (total_ - lineTotal_) / elapsed : 0.0, total_);
        lineStart_ = now;
        lineTotal_ = total_;
        return text;
    }

  private:
    double total_ = 0.0;
    double lineStart_;
    double lineTotal_ = 0.0;
};

// The connections that broke the service's relay rules most, for the status line.
std::string ruleBreakers(const jelly::server::Service& service) {
    std::string line = " breakers=";
    const auto worst = service.worstRuleBreakers(3);
    if (worst.empty()) line += "-";
    for (std::size_t i = 0; i < worst.size(); ++i)
        line += (i ? "," : "") + worst[i].first + ":" + std::to_string(worst[i].second);
    return line;
}

void log(LogLevel wanted, LogLevel level, const std::string& text) {
    if (level <= wanted)
        std::fprintf(level == LogLevel::Info ? stdout : stderr, "jelly-server: %s\n", text.c_str());
    std::fflush(level == LogLevel::Info ? stdout : stderr);
}

}  // namespace

int main(int argc, char** argv) {
    NetServerOptions options;
    auto& limits = options.limits;
    double statsSeconds = 0.0;
    LogLevel level = LogLevel::Info;
    const std::map<std::string, LogLevel> levels{{"error", LogLevel::Error},
                                                 {"warn", LogLevel::Warn},
                                                 {"info", LogLevel::Info},
                                                 {"debug", LogLevel::Debug}};

    CLI::App app{"Jelly realtime server: lobby, rooms and relay over UDP (ENet) with a TCP fallback"};
    app.add_option("--bind", options.bind, "Address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "UDP and TCP port (the same number for both)")
        ->capture_default_str();
    app.add_option("--max-clients", limits.maxClients, "Most clients at once, UDP and TCP together")
        ->capture_default_str()
        ->check(CLI::Range(1, 4095));
    app.add_option("--stats", statsSeconds, "Print a status line every this many seconds (0: never)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_option("--log-level", level, "error, warn, info or debug")
        ->transform(CLI::CheckedTransformer(levels, CLI::ignore_case))
        ->option_text("LEVEL=info");
    app.add_option("--max-message", limits.maxMessageBytes,
                   "Largest message in bytes; larger ones are dropped")
        ->capture_default_str()
        ->check(CLI::Range(std::size_t{64}, std::size_t{16} << 20));
    app.add_option("--rate", limits.messagesPerSecond, "Messages per second allowed to each client")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--burst", limits.messageBurst, "Messages a client may send at once above its rate")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--flood-seconds", limits.floodSeconds,
                   "Disconnect a client whose messages were dropped this many seconds in a row")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--connect-timeout", limits.connectTimeout, "Seconds a new connection may stay silent")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--idle-timeout", limits.idleTimeout,
                   "Seconds without any sign of a client before it is dropped")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--max-per-address", limits.maxPerAddress,
                   "Most connections from one address, UDP and TCP together")
        ->capture_default_str()
        ->check(CLI::Range(std::size_t{1}, std::size_t{4095}));
    app.add_option("--frame-timeout", limits.frameTimeout,
                   "Seconds a begun TCP frame may take to complete before the connection is closed")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--max-held", limits.maxHeldMessages,
                   "Reliable messages held for a client over its rate before it is disconnected")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option(
           "--round-interval", options.roundInterval,
           "Seconds between the starts of two service rounds; longer lets more messages share a datagram")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 0.1));
    app.add_option(
           "--reliable-hold", options.reliableHold,
           "Seconds a UDP client's reliable messages may wait for its next state, to share its datagram")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 0.05));
    std::string clusterUrl;
    std::string advertise;
    jelly::server::cluster::RedisDirectoryOptions directoryOptions;
    jelly::server::ClusterOptions clusterOptions;
    app.add_option("--cluster", clusterUrl,
                   "Join the cluster whose directory is the Redis at redis://HOST:PORT (default: run alone)");
    app.add_option("--advertise", advertise,
                   "HOST:PORT that clients reach this node at (default: the bound address and port, "
                   "127.0.0.1 for 0.0.0.0)");
    app.add_option("--node-id", directoryOptions.nodeId,
                   "This node's id in the cluster (default: --advertise)");
    app.add_option("--cluster-ttl", directoryOptions.ttlSeconds,
                   "Seconds after its last heartbeat that a silent node and its rooms leave the cluster")
        ->capture_default_str()
        ->check(CLI::Range(0.2, 600.0));
    app.add_option("--heartbeat", directoryOptions.heartbeatSeconds, "Seconds between two heartbeats")
        ->capture_default_str()
        ->check(CLI::Range(0.05, 60.0));
    app.add_option("--load-bound", clusterOptions.loadBound,
                   "Clients above which new rooms are created on the least loaded node")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    bool noUdp = false;
    bool noTcp = false;
    bool noReferees = false;
    double gameSpeed = 1.0;
    app.add_option(
           "--game-speed", gameSpeed,
           "Game seconds the referees play per wall second: 1 for people; 4 for `jelly sim --connect`, "
           "whose bots play four times faster than the wall clock")
        ->capture_default_str()
        ->check(CLI::Range(0.25, 16.0));
    app.add_flag("--no-referees", noReferees,
                 "Run rooms without referees: their hosts judge the rules (for measurements only; a patched "
                 "client can then cheat)");
    app.add_flag("--no-udp", noUdp, "Do not listen on UDP");
    app.add_flag("--no-tcp", noTcp, "Do not listen on TCP");
    CLI11_PARSE(app, argc, argv);
    options.udp = !noUdp;
    options.tcp = !noTcp;

    // The signals arrive through a descriptor that the loop waits on, so no handler and no global flag.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    const jelly::realtime::net::SocketHandle signals(signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK));
    if (!signals.valid()) {
        log(level, LogLevel::Error, "cannot watch for signals");
        return 1;
    }

    NetServer server(options);
    std::string error;
    if (!server.start(error)) {
        log(level, LogLevel::Error, error);
        return 1;
    }
    // The referees speak to the service over its own trusted in-process transport.
    jelly::server::InProcessHub refereeHub({}, 1, true);
    std::unique_ptr<jelly::harness::ServiceReferees> referees;
    if (!noReferees)
        referees = std::make_unique<jelly::harness::ServiceReferees>(
            server.service(), refereeHub,
            [](jelly::engine::Client& client) { return jelly::content::installGame(client); });
    RefereePace pace(steadySeconds(), gameSpeed);
    log(level, LogLevel::Info,
        "listening on " + options.bind + ":" + std::to_string(server.port()) + (options.udp ? " udp" : "") +
            (options.tcp ? " tcp" : ""));

    // The directory is made after the listeners, so that the advertised port is the one bound.
    std::unique_ptr<jelly::server::cluster::RedisDirectory> directory;
    if (!clusterUrl.empty()) {
        if (!jelly::server::cluster::parseRedisUrl(clusterUrl, directoryOptions.host, directoryOptions.port,
                                                   error)) {
            log(level, LogLevel::Error, "--cluster " + error);
            return 1;
        }
        if (advertise.empty())
            advertise = (options.bind == "0.0.0.0" ? std::string("127.0.0.1") : options.bind) + ":" +
                        std::to_string(server.port());
        directoryOptions.address = advertise;
        if (directoryOptions.nodeId.empty()) directoryOptions.nodeId = advertise;
        directory = std::make_unique<jelly::server::cluster::RedisDirectory>(directoryOptions);
        server.service().setDirectory(directory.get(), clusterOptions);
        // The first poll reaches the directory (or finds it away) before any client is served.
        server.step(steadySeconds());
        log(level, LogLevel::Info,
            "node " + directoryOptions.nodeId + " of the cluster at " + clusterUrl +
                (directory->reachable() ? "" : " (directory unreachable: serving alone until it is back)"));
    }

    StatsReporter stats(statsSeconds);
    RefereeCpu refereeCpu(steadySeconds());
    for (;;) {
        const int waitMs = referees ? std::min(kIdleWaitMs, pace.msToNext(steadySeconds())) : kIdleWaitMs;
        if (server.wait(waitMs, signals.get())) {
            signalfd_siginfo info{};
            [[maybe_unused]] const ssize_t got = read(signals.get(), &info, sizeof info);
            log(level, LogLevel::Info,
                "signal " + std::to_string(info.ssi_signo) + ", telling clients and stopping");
            server.shutdown();
            // The node leaves the directory now rather than when its heartbeat expires.
            server.service().setDirectory(nullptr);
            directory.reset();
            referees.reset();
            return 0;
        }
        const double now = steadySeconds();
        // The referees' frames come first, so that what they say goes out in this round.
        if (referees) {
            if (const int due = pace.framesDue(now); due > 0) {
                const double before = RefereeCpu::threadSeconds();
                for (int n = due; n > 0; --n) referees->frame();
                refereeCpu.add(RefereeCpu::threadSeconds() - before);
            }
        }
        server.step(now);
        if (statsSeconds > 0.0) {
            if (const auto line = stats.poll(now, server.counters(), server.service().counters(),
                                             server.service().roomCount())) {
                log(level, LogLevel::Info,
                    *line + refereeCpu.line(now, referees ? referees->desk().count() : 0) +
                        (referees ? jelly::app::refereeReport(referees->desk()) : std::string()) +
                        ruleBreakers(server.service()) + server.service().clusterStatus());
            }
        }
    }
}
