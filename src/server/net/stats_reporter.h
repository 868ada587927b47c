#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "server/net/net_counters.h"
#include "server/service_counters.h"

namespace jelly::server::net {

// Makes the server's periodic status line: rooms, clients, rates since the last line, drops by reason.
class StatsReporter {
  public:
    explicit StatsReporter(double intervalSeconds) : interval_(intervalSeconds) {}

    // A line when the interval has passed since the previous one (the first call only starts the clock).
    std::optional<std::string> poll(double now, const NetCounters& net, const ServiceCounters& service,
                                    std::size_t rooms);

  private:
    double interval_;
    double last_ = -1.0;
    NetCounters previous_;
};

}  // namespace jelly::server::net
