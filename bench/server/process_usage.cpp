#include "bench/server/process_usage.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace jelly::bench {

double processCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 2 > line.size()) return 0.0;
    // Fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    unsigned long long user = 0;
    unsigned long long system = 0;
    for (int n = 3; n <= 15 && rest >> field; ++n) {
        if (n == 14) user = std::stoull(field);
        if (n == 15) system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double processOwnMiB(pid_t pid) {
    // Only the pages the process owns: a child forked from a bench that already ran a count shares that
    // run's pages, which its resident size would count too.
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    double kib = 0;
    bool found = false;
    while (rollup >> key) {
        if (key == "Private_Clean:" || key == "Private_Dirty:") {
            double part = 0;
            rollup >> part;
            kib += part;
            found = true;
        }
        rollup.ignore(4096, '\n');
    }
    if (found) return kib / 1024.0;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0.0;
}

}  // namespace jelly::bench
