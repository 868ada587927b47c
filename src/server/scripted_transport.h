#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "platform/realtime/message_codec.h"
#include "server/server_transport.h"

namespace jelly::server {

// A transport with no network, for driving the service from tests, benchmarks and fuzz targets: it hands the
// service what was queued, in order, and keeps what the service sends to one watched connection.
class ScriptedTransport : public ServerTransport {
  public:
    // Queues a connection opening, a message's bytes, or a message to be encoded.
    void open(ConnectionId id) { queue_.push_back({ServerIncoming::Type::Connected, id, nullptr, {}}); }
    void message(ConnectionId id, realtime::SharedBytes bytes) {
        queue_.push_back({ServerIncoming::Type::Message, id, std::move(bytes), {}});
    }
    void message(ConnectionId id, const realtime::Message& m) { message(id, realtime::encodeShared(m)); }

    bool receive(double, ServerIncoming& out) override {
        if (queue_.empty()) return false;
        out = std::move(queue_.front());
        queue_.pop_front();
        return true;
    }
    void send(ConnectionId id, const realtime::SharedBytes& bytes, realtime::Channel) override {
        sentBytes += bytes->size();
        if (id == watched) watchedBytes.push_back(bytes);
    }
    void disconnect(ConnectionId, realtime::DisconnectCause) override {}

    // What the service sent to `watched` (0: none), and the bytes it sent to everybody.
    ConnectionId watched = 0;
    std::vector<realtime::SharedBytes> watchedBytes;
    std::size_t sentBytes = 0;

  private:
    std::deque<ServerIncoming> queue_;
};

}  // namespace jelly::server
