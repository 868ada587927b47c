/*
 * Writes a string as its byte count in 7-bit groups, lowest group first, followed by its bytes.
 */
#include "appearance/byte_writer.h"

namespace jelly::appearance {

void ByteWriter::lengthPrefixedString(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    // The top bit marks that more length bytes follow: 300 goes out as 0xAC, 0x02.
    while (n >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(n | 0x80));
        n >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(n));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

}  // namespace jelly::appearance
