#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

namespace jelly::appearance {

// A map of 32-bit integers to booleans that also keeps the counters the file stores with it
// (changes ever made, bucket count), so a map read and saved again keeps its stored form.
class IntBoolMap {
  public:
    IntBoolMap() = default;

    // Sets a key, counting the change and growing the bucket count as the base class library's map does.
    void set(std::int32_t key, bool value);
    // The value of a key, or false when the key is absent.
    bool get(std::int32_t key) const;
    // True when the key is present, whatever its value.
    bool contains(std::int32_t key) const { return entries_.count(key) != 0; }
    // Every entry, in ascending key order.
    const std::map<std::int32_t, bool>& entries() const { return entries_; }
    // Number of entries.
    std::size_t size() const { return entries_.size(); }

    // Counts the changes ever made ("Version" in the file).
    std::int32_t version() const { return version_; }
    // Bucket count ("HashSize" in the file): 0 while the map was never used, else a prime.
    std::int32_t hashSize() const { return hashSize_; }
    // The map as read from a file: its entries and counters, taken as they stand.
    static IntBoolMap restored(std::map<std::int32_t, bool> entries, std::int32_t version,
                               std::int32_t hashSize);

    bool operator==(const IntBoolMap&) const = default;

  private:
    std::map<std::int32_t, bool> entries_;
    std::int32_t version_ = 0;
    std::int32_t hashSize_ = 0;
};

}  // namespace jelly::appearance
