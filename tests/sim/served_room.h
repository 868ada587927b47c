#pragma once

#include <chrono>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

#include "bots/bot_tunables.h"
#include "content/game_setup.h"
#include "harness/service_referees.h"
#include "server/in_process_hub.h"
#include "server/net/net_server.h"

namespace jelly::sim::test {

// jelly-server in a thread of the test: UDP and TCP on a free port of 127.0.0.1 and a referee in every room,
// playing at the speed of `jelly sim --connect`'s bots. Nothing of it is touched from the test's thread while
// it runs; what it counted is read once it has stopped.
class ServedRooms {
  public:
    ServedRooms() {
        server::net::NetServerOptions options;
        options.bind = "127.0.0.1";
        options.port = 0;
        server_ = std::make_unique<server::net::NetServer>(options);
        started_ = server_->start(error_);
        if (!started_) return;
        referees_ = std::make_unique<harness::ServiceReferees>(
            server_->service(), hub_, [](engine::Client& c) { return content::installGame(c); });
        thread_ = std::jthread([this](std::stop_token stop) { serve(stop); });
    }
    ~ServedRooms() { stop(); }

    bool started() const { return started_; }
    const std::string& error() const { return error_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(server_->port()); }
    // Ends the server's loop; afterwards its counters may be read.
    void stop() {
        if (thread_.joinable()) {
            thread_.request_stop();
            thread_.join();
        }
    }
    const server::ServiceCounters& counters() const { return server_->service().counters(); }

  private:
    void serve(std::stop_token stop) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        const double rate = 60.0 * bots::BotTunables::serverGameSpeed;
        long done = 0;
        while (!stop.stop_requested()) {
            server_->wait(1);
            const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            for (int n = 0; n < 8 && done < static_cast<long>(elapsed * rate); ++n, ++done)
                referees_->frame();
            server_->step(now);
        }
        server_->shutdown();
    }

    // The referees' transport, which the service holds: it outlives the server.
    server::InProcessHub hub_{{}, 1, true};
    std::unique_ptr<server::net::NetServer> server_;
    std::unique_ptr<harness::ServiceReferees> referees_;
    std::string error_;
    bool started_ = false;
    std::jthread thread_;
};

}  // namespace jelly::sim::test
