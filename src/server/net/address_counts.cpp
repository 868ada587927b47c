#include "server/net/address_counts.h"

#include <cstring>

namespace jelly::server::net {

bool AddressCounts::open(std::uint32_t address) {
    std::size_t& count = open_[address];
    if (count >= max_) return false;
    ++count;
    return true;
}

void AddressCounts::close(std::uint32_t address) {
    const auto it = open_.find(address);
    if (it == open_.end()) return;
    // The entry goes with the last connection, so the table holds only addresses with one open.
    if (--it->second == 0) open_.erase(it);
}

std::size_t AddressCounts::of(std::uint32_t address) const {
    const auto it = open_.find(address);
    return it == open_.end() ? 0 : it->second;
}

std::string addressText(std::uint32_t address) {
    // Network order keeps the first octet in the first byte whatever the machine's order.
    std::uint8_t octets[4];
    std::memcpy(octets, &address, sizeof octets);
    return std::to_string(octets[0]) + "." + std::to_string(octets[1]) + "." + std::to_string(octets[2]) +
           "." + std::to_string(octets[3]);
}

}  // namespace jelly::server::net
