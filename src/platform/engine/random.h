#pragma once

#include <cstdint>
#include <random>

namespace jelly::engine {

// A client's own seeded generator; every random draw of a client comes from here.
class Random {
  public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}

    void reseed(uint64_t seed) { engine_.seed(seed); }
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(minInclusive + static_cast<int64_t>(engine_() % span));
    }
    // A float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive) {
        double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);
        return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
    }
    // A float in [0, 1].
    float value() { return range(0.0f, 1.0f); }
    uint64_t next() { return engine_(); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace jelly::engine
