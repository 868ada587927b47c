#include "server/net/address_counts.h"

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

}  // namespace jelly::server::net
