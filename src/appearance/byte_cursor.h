#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace jelly::appearance {

// Bounded little-endian reads over a byte buffer; every read past the end throws NrbfError naming the offset.
class ByteCursor {
  public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Offset of the next byte to be read.
    std::size_t offset() const { return pos_; }
    // Bytes not yet read.
    std::size_t remaining() const { return bytes_.size() - pos_; }

    // One byte.
    std::uint8_t u8();
    // A signed 32-bit number.
    std::int32_t i32();
    // An unsigned 64-bit number.
    std::uint64_t u64();
    // Reads n bytes as an unsigned little-endian number (n at most 8).
    std::uint64_t uN(std::size_t n);
    // A length-prefixed string: 7-bit count of at most 5 bytes, then that many bytes.
    std::string lengthPrefixedString();
    // Skips n bytes.
    void skip(std::size_t n);

  private:
    void need(std::size_t n, const char* what) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace jelly::appearance
