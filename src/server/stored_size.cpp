#include "server/stored_size.h"

namespace jelly::server {
namespace {

// A red-black tree node's links and colour, on top of what it holds.
constexpr std::size_t kMapNodeBytes = 32;
constexpr std::size_t kPropertyEntryBytes =
    kMapNodeBytes + sizeof(std::string) + sizeof(realtime::PackedValue);
// A shared pointer's control block with the byte vector in it, and the room's record of the entry.
constexpr std::size_t kKeptEntryBytes = 64;

}  // namespace

std::size_t storedSize(const std::string& key, const realtime::PackedValue& value) {
    return kPropertyEntryBytes + key.size() + value.bytes.size();
}

std::size_t storedSize(const realtime::PackedProperties& properties) {
    std::size_t size = 0;
    for (const auto& [key, value] : properties) size += storedSize(key, value);
    return size;
}

std::size_t keptSize(const realtime::Bytes& encoded) {
    return kKeptEntryBytes + encoded.size();
}

}  // namespace jelly::server
