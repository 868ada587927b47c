/*
 * Keeps a map beside two counters. A live change goes through set, which counts it and may raise
 * the bucket count, while restored takes stored counters as given. The bucket count is a number
 * only: lookups go through the ordered std::map and never consult it.
 */
#include "appearance/int_bool_map.h"

#include <array>
#include <cstddef>

namespace jelly::appearance {

namespace {

// The bucket counts the base class library's map grows through.
constexpr std::array<std::int32_t, 24> kPrimes = {3,   7,   11,  17,  23,  29,  37,  47,
                                                  59,  71,  89,  107, 131, 163, 197, 239,
                                                  293, 353, 431, 521, 631, 761, 919, 1103};

std::int32_t primeAtLeast(std::int64_t min) {
    for (std::int32_t p : kPrimes) {
        if (p >= min) return p;
    }
    // Reached only for a min above 1103, the table's last prime, so testing odd candidates is
    // enough.
    for (std::int64_t c = min | 1;; c += 2) {
        bool prime = true;
        for (std::int64_t d = 3; d * d <= c && prime; d += 2) prime = c % d != 0;
        if (prime) return static_cast<std::int32_t>(c);
    }
}

}  // namespace

void IntBoolMap::set(std::int32_t key, bool value) {
    // Counts even a set that leaves the value as it was; the unsigned step makes the maximum wrap
    // instead of overflowing.
    version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second = value;
        return;
    }
    if (hashSize_ == 0) hashSize_ = primeAtLeast(0);
    // With 3 buckets full, a fourth key asks for at least 6 and gets 7; the eighth asks for 14 and
    // gets 17.
    if (static_cast<std::int64_t>(entries_.size()) >= hashSize_) {
        hashSize_ = primeAtLeast(2 * static_cast<std::int64_t>(entries_.size()));
    }
    entries_.emplace(key, value);
}

bool IntBoolMap::get(std::int32_t key) const {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second;
}

IntBoolMap IntBoolMap::restored(std::map<std::int32_t, bool> entries, std::int32_t version,
                                std::int32_t hashSize) {
    IntBoolMap m;
    m.entries_ = std::move(entries);
    m.version_ = version;
    m.hashSize_ = hashSize;
    // A writer that left the bucket count short of the entries still means a map that holds them all.
    if (static_cast<std::int64_t>(m.entries_.size()) > m.hashSize_) {
        m.hashSize_ = primeAtLeast(static_cast<std::int64_t>(m.entries_.size()));
    }
    return m;
}

}  // namespace jelly::appearance
