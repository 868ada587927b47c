#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/realtime/transport.h"

namespace jelly::bench {

// The delivery latency of one room's avatar states: when each state left its sender's program and when each
// other member's program took it in. The service relays a state's bytes unchanged, so the bytes name it.
class DeliveryClock {
  public:
    // A state left at `at` (seconds since the load began).
    void sent(const realtime::SharedBytes& bytes, double at);
    // Something arrived at `at`; a state this room sent is recorded while measuring.
    void arrived(const realtime::SharedBytes& bytes, double at);
    void setMeasuring(bool measuring) { measuring_ = measuring; }
    bool measuring() const { return measuring_; }

    // Latencies in seconds and the count of deliveries seen while measuring.
    const std::vector<float>& latencies() const { return latencies_; }
    std::uint64_t delivered() const { return delivered_; }

  private:
    // Seconds a sent state is remembered: far longer than any delivery that still counts as one.
    static constexpr double kRemember = 2.0;

    std::unordered_map<std::string, double> sentAt_;
    double lastSweep_ = 0.0;
    bool measuring_ = false;
    std::vector<float> latencies_;
    std::uint64_t delivered_ = 0;
};

}  // namespace jelly::bench
