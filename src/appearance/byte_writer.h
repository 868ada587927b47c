#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace jelly::appearance {

// Little-endian writes into a growing byte buffer, with the stream's length-prefixed strings.
class ByteWriter {
  public:
    // One byte.
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    // A signed 32-bit number.
    void i32(std::int32_t v) { uN(static_cast<std::uint32_t>(v), 4); }
    // An unsigned 64-bit number.
    void u64(std::uint64_t v) { uN(v, 8); }
    // A 7-bit length followed by the string's bytes.
    void lengthPrefixedString(std::string_view s);

    // Everything written so far.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Hands the buffer over, leaving the writer empty.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    void uN(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }

    std::vector<std::uint8_t> bytes_;
};

}  // namespace jelly::appearance
