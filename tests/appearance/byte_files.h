/*
 * Writes and reads whole files as raw bytes, with no newline translation in either direction.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace jelly::appearance::test {

// Whole files as bytes, for the inventory tests.
inline void writeBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    // Old contents are dropped, and the stream closes on return, so the file can be read straight
    // afterwards.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // Stream-buffer iterators keep whitespace bytes. A file that cannot be opened gives an empty
    // vector.
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace jelly::appearance::test
