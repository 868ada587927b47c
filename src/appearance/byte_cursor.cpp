/*
 * Reads numbers and strings from a byte buffer front to back, with pos_ as the sole moving state.
 * Reads check the bytes left through need before they advance, so pos_ never passes the end and
 * remaining cannot wrap.
 */
#include "appearance/byte_cursor.h"

#include "appearance/nrbf_error.h"

namespace jelly::appearance {

void ByteCursor::need(std::size_t n, const char* what) const {
    // Compared with what is left, since pos_ + n could overflow for a huge n.
    if (n > remaining()) {
        throw NrbfError(pos_, std::string("the stream ends inside ") + what + " (" + std::to_string(n) +
                                  " bytes needed, " + std::to_string(remaining()) + " left)");
    }
}

std::uint8_t ByteCursor::u8() {
    need(1, "a byte");
    return bytes_[pos_++];
}

std::uint64_t ByteCursor::uN(std::size_t n) {
    need(n, "a number");
    std::uint64_t v = 0;
    // The lowest byte comes first: 34 12 in hex reads as 0x1234. An n above 8 would shift by 64 or
    // more, which is undefined.
    for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += n;
    return v;
}

std::int32_t ByteCursor::i32() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(uN(4)));
}

std::uint64_t ByteCursor::u64() {
    return uN(8);
}

void ByteCursor::skip(std::size_t n) {
    need(n, "a value");
    pos_ += n;
}

std::string ByteCursor::lengthPrefixedString() {
    const std::size_t start = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        if (i == 5) throw NrbfError(start, "a string length runs past 5 bytes");
        const std::uint8_t b = u8();
        if (i == 4 && b > 0x07) throw NrbfError(start, "a string length does not fit 31 bits");
        // Seven bits per byte, lowest first: AC 02 in hex is 44 + 2 * 128 = 300. A fifth byte
        // starts at bit 28, leaving room for three bits.
        length |= std::uint32_t{b & 0x7Fu} << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    // Checked before the string is built, so a false length cannot cause a huge allocation.
    if (length > remaining()) {
        throw NrbfError(start, "a string of " + std::to_string(length) + " bytes runs past the end (" +
                                   std::to_string(remaining()) + " left)");
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return s;
}

}  // namespace jelly::appearance
