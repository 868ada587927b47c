#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace jelly::server::net {

// Open connections by IPv4 address, shared by the UDP and the TCP transport of one server, so that one
// address cannot take every slot.
class AddressCounts {
  public:
    explicit AddressCounts(std::size_t maxPerAddress) : max_(maxPerAddress) {}

    // Counts a new connection from `address` (network order); false, counting nothing, when it has its share.
    bool open(std::uint32_t address);
    // A connection from `address` closed.
    void close(std::uint32_t address);
    // Connections open from `address`.
    std::size_t of(std::uint32_t address) const;

  private:
    std::size_t max_;
    std::unordered_map<std::uint32_t, std::size_t> open_;
};

// The dotted form of an IPv4 address (network order), as the service knows a peer's address.
std::string addressText(std::uint32_t address);

}  // namespace jelly::server::net
