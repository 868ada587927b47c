#pragma once

#include <sched.h>

#include <vector>

namespace jelly::bench {

// Pins the calling process (and what it runs after exec) to one core; nothing for a negative core. One core,
// so that a server's CPU figure is what one core can do.
void pinToCore(int cpu);

// Keeps the load threads off some cores, for the servers, while it lives: the allowed cores that were the
// least busy over a short look (other work on the machine would otherwise share a server's core). Threads
// started while it lives inherit the narrowed affinity.
class CoreReservation {
  public:
    // Reserves the `count` least busy cores, as long as one is left for the load.
    explicit CoreReservation(int count);
    ~CoreReservation();
    CoreReservation(const CoreReservation&) = delete;
    CoreReservation& operator=(const CoreReservation&) = delete;

    // The n-th reserved core, or -1 when there are too few cores.
    int core(int n) const { return cores_.empty() ? -1 : cores_[static_cast<std::size_t>(n)]; }

  private:
    cpu_set_t before_;
    std::vector<int> cores_;
};

}  // namespace jelly::bench
