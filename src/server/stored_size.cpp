#include "server/stored_size.h"

namespace jelly::server {
namespace {

// A red-black tree node's links and colour, on top of what it holds.
constexpr std::size_t kMapNodeBytes = 32;

}  // namespace

std::size_t storedSize(const realtime::Value& value) {
    std::size_t size = sizeof(realtime::Value);
    if (const auto* text = value.get<std::string>()) {
        size += text->size();
    } else if (const auto* map = value.get<realtime::IntMap>()) {
        size += map->size() * (kMapNodeBytes + 2 * sizeof(std::int32_t));
    } else if (const auto* array = value.get<realtime::ValueArray>()) {
        for (const auto& item : *array) size += storedSize(item);
    }
    return size;
}

std::size_t storedSize(const std::string& key, const realtime::Value& value) {
    return kMapNodeBytes + sizeof(std::string) + key.size() + storedSize(value);
}

std::size_t storedSize(const realtime::Properties& properties) {
    std::size_t size = 0;
    for (const auto& [key, value] : properties) size += storedSize(key, value);
    return size;
}

}  // namespace jelly::server
