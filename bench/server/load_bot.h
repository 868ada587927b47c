#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/realtime/realtime_client.h"

namespace jelly::bench {

// One client of the load: it keeps its avatar's state fresh (sent at the client's fixed state rate), raises
// an event about once a second and makes a call about every two seconds, each stamped with its send time so
// that every receiver can measure the delivery latency.
class LoadBot : private realtime::RealtimeListener, private realtime::NetworkObjectHost {
  public:
    // The bot connects over `protocol` (ENet over UDP, or the TCP fallback).
    LoadBot(realtime::Connector& connector, int room, int seat, std::uint32_t seed,
            realtime::Protocol protocol = realtime::Protocol::Udp);
    ~LoadBot() override;

    // One frame at `now` (seconds since the load began); latencies are recorded while `measuring`.
    void frame(double now, bool measuring);
    // True when the bot has work at `now` even if nothing arrived for it: it is not in its full room yet, a
    // state beat, event or call is due, or it has gone a while without a frame (its connection's timers).
    bool due(double now) const;
    // The descriptor that turns readable when something arrives for the bot (-1: none).
    int pollHandle() const { return client_.pollHandle(); }
    // In its room with the room full and its avatar created.
    bool ready() const { return avatar_ != 0 && client_.inRoom() && client_.room()->playerCount() == kSeats; }
    bool failed() const { return failed_; }
    // Why the connection ended, when it did.
    realtime::DisconnectCause cause() const { return cause_; }

    // Latencies in seconds and the count of deliveries seen while measuring.
    const std::vector<float>& latencies() const { return latencies_; }
    std::uint64_t delivered() const { return delivered_; }

    static constexpr int kSeats = 10;

  private:
    void onConnected() override;
    void onJoinedRoom() override;
    void onJoinRoomFailed(std::int32_t, const std::string&) override { joinAfter_ = now_ + 0.2; }
    void onDisconnected(realtime::DisconnectCause cause) override {
        failed_ = true;
        cause_ = cause;
    }
    void onEvent(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t sender) override;
    void instantiateObject(const realtime::NetworkObject&) override {}
    void destroyObject(std::int32_t) override {}
    bool deliverCall(std::int32_t, const std::string&, const realtime::ValueArray& args,
                     std::int32_t) override;
    void record(float sentAt);
    void observeStates();

    realtime::RealtimeClient client_;
    std::string roomName_;
    int seat_;
    realtime::Protocol protocol_;
    std::mt19937 random_;
    double now_ = -1.0;
    bool measuring_ = false;
    bool failed_ = false;
    realtime::DisconnectCause cause_ = realtime::DisconnectCause::None;
    bool connectAsked_ = false;
    double joinAfter_ = -1.0;
    std::int32_t avatar_ = 0;
    double nextEvent_ = 0.0;
    double nextCall_ = 0.0;
    std::map<std::int32_t, std::int32_t> seenSequence_;
    std::vector<float> latencies_;
    std::uint64_t delivered_ = 0;
};

}  // namespace jelly::bench
