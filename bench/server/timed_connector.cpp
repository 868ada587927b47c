#include "bench/server/timed_connector.h"

namespace jelly::bench {

TimedTransport::TimedTransport(TimedConnector& connector, std::unique_ptr<realtime::Transport> inner)
    : connector_(connector), inner_(std::move(inner)) {
    connector_.transports_.insert(this);
}

TimedTransport::~TimedTransport() {
    connector_.transports_.erase(this);
}

void TimedTransport::send(const realtime::SharedBytes& bytes, realtime::Channel channel) {
    // States are what goes unreliable; everything else is the game's own traffic.
    if (channel == realtime::Channel::UnreliableSequenced) connector_.clock().sent(bytes, connector_.now());
    inner_->send(bytes, channel);
}

bool TimedTransport::receive(double now, realtime::Incoming& out) {
    clientNow_ = now;
    if (!arrived_.empty()) {
        out = std::move(arrived_.front());
        arrived_.pop_front();
        return true;
    }
    if (!inner_->receive(now, out)) return false;
    if (out.type == realtime::Incoming::Type::Message)
        connector_.clock().arrived(out.bytes, connector_.now());
    return true;
}

void TimedTransport::pump() {
    realtime::Incoming in;
    while (inner_->receive(clientNow_, in)) {
        if (in.type == realtime::Incoming::Type::Message)
            connector_.clock().arrived(in.bytes, connector_.now());
        arrived_.push_back(std::move(in));
        in = realtime::Incoming{};
    }
}

TimedConnector::TimedConnector(const std::string& host, std::uint16_t port, DeliveryClock& clock,
                               std::chrono::steady_clock::time_point start)
    : inner_(host, port), clock_(clock), start_(start) {}

std::unique_ptr<realtime::Transport> TimedConnector::open(realtime::Protocol protocol) {
    return timed(inner_.open(protocol));
}

std::unique_ptr<realtime::Transport> TimedConnector::openAt(const std::string& address,
                                                            realtime::Protocol protocol) {
    return timed(inner_.openAt(address, protocol));
}

double TimedConnector::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::unique_ptr<realtime::Transport> TimedConnector::timed(std::unique_ptr<realtime::Transport> inner) {
    if (!inner) return nullptr;
    return std::make_unique<TimedTransport>(*this, std::move(inner));
}

}  // namespace jelly::bench
