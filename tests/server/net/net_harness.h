#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/realtime/net/net_connector.h"
#include "server/in_process_hub.h"
#include "server/net/net_server.h"
#include "server/service.h"
#include "tests/server/harness.h"
#include "tests/support/pump_until.h"

namespace jelly::server::net::testing {

using namespace jelly::realtime;
using jelly::server::testing::Recorder;

// The three ways a client reaches the service.
enum class Link { InProcess, Udp, Tcp };

inline std::string linkName(Link link) {
    switch (link) {
        case Link::InProcess:
            return "InProcess";
        case Link::Udp:
            return "Udp";
        case Link::Tcp:
            return "Tcp";
    }
    return "Unknown";
}

// Client timers short enough for tests, long enough for a loaded machine.
inline realtime::net::NetClientOptions testClientOptions() {
    realtime::net::NetClientOptions o;
    o.connectTimeout = 2.0;
    o.idleTimeout = 3.0;
    o.keepAliveInterval = 0.25;
    return o;
}

// Limits of the test servers: the defaults, with rates that loaded test machines never reach by accident.
inline NetServerOptions testServerOptions() {
    NetServerOptions o;
    o.bind = "127.0.0.1";
    o.port = 0;
    return o;
}

// A service with its clients over one link, run on the wall clock. Every check polls until its condition
// holds or a generous deadline passes, so that a loaded machine makes the test slower, not flaky.
class LinkHarness {
  public:
    explicit LinkHarness(Link link, NetServerOptions options = testServerOptions(),
                         realtime::net::NetClientOptions clientOptions = testClientOptions())
        : link_(link), start_(std::chrono::steady_clock::now()) {
        if (link == Link::InProcess) {
            service_.addTransport(hub_);
            return;
        }
        server_ = std::make_unique<NetServer>(options);
        std::string error;
        started_ = server_->start(error);
        connector_ =
            std::make_unique<realtime::net::NetConnector>("127.0.0.1", server_->port(), clientOptions);
    }

    bool started() const { return link_ == Link::InProcess || started_; }
    Protocol protocol() const { return link_ == Link::Tcp ? Protocol::Tcp : Protocol::Udp; }
    Connector& connector() { return link_ == Link::InProcess ? static_cast<Connector&>(hub_) : *connector_; }
    NetServer* server() { return server_.get(); }
    const ServiceCounters& serviceCounters() const {
        return server_ ? server_->service().counters() : service_.counters();
    }

    // Adds a client (not yet connected); returns its number.
    int addClient() { return clients_.add(connector()); }
    RealtimeClient& client(int n) { return clients_.client(n); }
    Recorder& rec(int n) { return clients_.rec(n); }

    double now() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    // Stops running the service (it stays bound but answers nothing), as a lost server looks to its clients.
    void freezeServer() { frozen_ = true; }

    // One round of the service and of every client.
    void pump() {
        const double t = now();
        if (!frozen_) {
            if (server_) {
                server_->step(t);
            } else {
                service_.service(t);
            }
        }
        clients_.service(t);
        if (link_ != Link::InProcess) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // Pumps until `condition` holds; false when `seconds` pass first.
    bool waitFor(const std::function<bool()>& condition, double seconds = 15.0) {
        return jelly::test::pumpUntil([this] { return now(); }, [this] { pump(); }, condition, seconds);
    }
    // Pumps for a while regardless (for checks that something does not happen).
    void pumpFor(double seconds) {
        jelly::test::pumpFor([this] { return now(); }, [this] { pump(); }, seconds);
    }

    // Connects clients [0, count) and waits until the service has accepted each.
    bool connectAll(int count) {
        while (clients_.size() < count) addClient();
        for (int n = 0; n < count; ++n) client(n).connect("1.1", "p" + std::to_string(n), protocol());
        return waitFor([&] {
            for (int n = 0; n < count; ++n) {
                if (!client(n).isConnected()) return false;
            }
            return true;
        });
    }
    // Client 0 creates "ABCDEF", clients 1..count-1 join it.
    bool roomOf(int count) {
        if (!connectAll(count)) return false;
        client(0).createRoom("ABCDEF", jelly::server::testing::Harness::gameOptions());
        if (!waitFor([&] { return client(0).inRoom(); })) return false;
        for (int n = 1; n < count; ++n) client(n).joinRoom("ABCDEF");
        return waitFor([&] {
            for (int n = 0; n < count; ++n) {
                if (!client(n).inRoom() || client(n).room()->playerCount() != count) return false;
            }
            return true;
        });
    }

  private:
    Link link_;
    std::chrono::steady_clock::time_point start_;
    InProcessHub hub_;
    Service service_;
    std::unique_ptr<NetServer> server_;
    std::unique_ptr<realtime::net::NetConnector> connector_;
    bool started_ = false;
    bool frozen_ = false;
    jelly::server::testing::RecordedClients clients_;
};

}  // namespace jelly::server::net::testing
