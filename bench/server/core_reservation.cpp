#include "bench/server/core_reservation.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

namespace jelly::bench {

void pinToCore(int cpu) {
    if (cpu < 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(static_cast<std::size_t>(cpu), &one);
    ::sched_setaffinity(0, sizeof one, &one);
}

namespace {

// Busy time (user, nice, system, interrupts) of every core so far, in clock ticks, by core number.
std::map<int, unsigned long long> coreBusyTicks() {
    std::map<int, unsigned long long> busy;
    std::ifstream stat("/proc/stat");
    std::string line;
    while (std::getline(stat, line)) {
        if (line.rfind("cpu", 0) != 0 || line.size() < 4 || line[3] < '0' || line[3] > '9') continue;
        std::istringstream fields(line.substr(3));
        int cpu = 0;
        unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0;
        fields >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq;
        busy[cpu] = user + nice + system + irq + softirq;
    }
    return busy;
}

}  // namespace

CoreReservation::CoreReservation(int count) {
    CPU_ZERO(&before_);
    if (::sched_getaffinity(0, sizeof before_, &before_) != 0 || CPU_COUNT(&before_) < count + 1) return;
    const auto first = coreBusyTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto second = coreBusyTicks();
    std::vector<std::pair<unsigned long long, int>> byBusy;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(static_cast<std::size_t>(cpu), &before_)) continue;
        const auto a = first.find(cpu);
        const auto b = second.find(cpu);
        const unsigned long long busy =
            a != first.end() && b != second.end() ? b->second - a->second : ~0ull - 1;
        byBusy.emplace_back(busy, cpu);
    }
    std::sort(byBusy.begin(), byBusy.end());
    cpu_set_t others = before_;
    for (int n = 0; n < count; ++n) {
        cores_.push_back(byBusy[static_cast<std::size_t>(n)].second);
        CPU_CLR(static_cast<std::size_t>(cores_.back()), &others);
    }
    ::sched_setaffinity(0, sizeof others, &others);
}

CoreReservation::~CoreReservation() {
    if (!cores_.empty()) ::sched_setaffinity(0, sizeof before_, &before_);
}

}  // namespace jelly::bench
