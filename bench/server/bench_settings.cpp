#include "bench/server/bench_settings.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "server/net/net_server.h"

namespace jelly::bench {

double measureSeconds(double fallback) {
    const char* text = std::getenv("JELLY_BENCH_SECONDS");
    const double seconds = text ? std::atof(text) : fallback;
    return seconds > 0.0 ? seconds : fallback;
}

double reliableHold() {
    const char* text = std::getenv("JELLY_BENCH_HOLD_MS");
    return text ? std::max(0.0, std::atof(text) / 1000.0) : server::net::NetServerOptions{}.reliableHold;
}

double roundInterval() {
    const char* text = std::getenv("JELLY_BENCH_ROUND_MS");
    return text ? std::max(0.0, std::atof(text) / 1000.0) : server::net::NetServerOptions{}.roundInterval;
}

std::vector<int> listFrom(const char* variable, const char* fallback) {
    const char* text = std::getenv(variable);
    std::istringstream list(text ? text : fallback);
    std::vector<int> values;
    for (std::string item; std::getline(list, item, ',');) values.push_back(std::atoi(item.c_str()));
    return values;
}

}  // namespace jelly::bench
