#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <set>
#include <string>

#include "bench/server/delivery_clock.h"
#include "platform/realtime/net/net_connector.h"

namespace jelly::bench {

class TimedConnector;

// A connection of one bot client that notes, on the room's delivery clock, when its states leave and when
// what arrives for it reaches the program. What arrives can be taken in between the client's frames
// (pump()), so that the latency is the network's and the server's, not the wait for the client's next frame.
class TimedTransport : public realtime::Transport {
  public:
    TimedTransport(TimedConnector& connector, std::unique_ptr<realtime::Transport> inner);
    ~TimedTransport() override;

    void send(const realtime::SharedBytes& bytes, realtime::Channel channel) override;
    void flush() override { inner_->flush(); }
    bool receive(double now, realtime::Incoming& out) override;
    void close() override { inner_->close(); }
    void cut() override { inner_->cut(); }
    bool isOpen() const override { return inner_->isOpen(); }
    int pollHandle() const override { return inner_->pollHandle(); }

    // Takes in everything that has arrived, to hand over at the client's next receive().
    void pump();

  private:
    TimedConnector& connector_;
    std::unique_ptr<realtime::Transport> inner_;
    // The client's time at its latest receive(), which the connection's own timers run on.
    double clientNow_ = 0.0;
    std::deque<realtime::Incoming> arrived_;
};

// Opens the bot clients' connections of one room over UDP, each timed on the room's delivery clock.
class TimedConnector : public realtime::Connector {
  public:
    // `start` is when the load began: the clock's times are seconds since then.
    TimedConnector(const std::string& host, std::uint16_t port, DeliveryClock& clock,
                   std::chrono::steady_clock::time_point start);

    std::unique_ptr<realtime::Transport> open(realtime::Protocol protocol) override;
    std::unique_ptr<realtime::Transport> openAt(const std::string& address,
                                                realtime::Protocol protocol) override;
    bool reachesOtherNodes() const override { return true; }

    // Seconds since the load began.
    double now() const;
    DeliveryClock& clock() { return clock_; }
    // The connections open now.
    const std::set<TimedTransport*>& transports() const { return transports_; }

  private:
    friend class TimedTransport;
    std::unique_ptr<realtime::Transport> timed(std::unique_ptr<realtime::Transport> inner);

    realtime::net::NetConnector inner_;
    DeliveryClock& clock_;
    std::chrono::steady_clock::time_point start_;
    std::set<TimedTransport*> transports_;
};

}  // namespace jelly::bench
