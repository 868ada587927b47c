#pragma once

#include <cstdint>

namespace jelly::appearance {

// The base class library's 64-bit date-time: ticks of 100 ns since 0001-01-01 in bits 0-61, the kind in
// 62-63.
struct NetDateTime {
    static constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
    // Ticks at 1970-01-01 00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

    std::int64_t ticks = 0;
    // 0 unspecified, 1 UTC, 2 local, 3 local with the daylight-saving ambiguity flag; kept as read.
    std::uint8_t kind = 0;

    // The value as stored in the stream.
    std::uint64_t raw() const {
        return (static_cast<std::uint64_t>(ticks) & kTicksMask) | (std::uint64_t{kind} << 62);
    }
    // The value read from the stream.
    static NetDateTime fromRaw(std::uint64_t raw) {
        return NetDateTime{static_cast<std::int64_t>(raw & kTicksMask), static_cast<std::uint8_t>(raw >> 62)};
    }
    // The machine's wall-clock time now, as a local date-time.
    static NetDateTime now();

    bool operator==(const NetDateTime&) const = default;
};

}  // namespace jelly::appearance
