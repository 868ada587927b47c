#include "server/identity_book.h"

#include <cstdint>

namespace jelly::server {

IdentityBook::IdentityBook(double keepSeconds) : keepSeconds_(keepSeconds) {}

IdentityBook::Identity IdentityBook::take(const std::string& presented) {
    if (!presented.empty()) {
        const auto known = entries_.find(presented);
        if (known != entries_.end()) {
            ++known->second.holders;
            return {presented, known->second.playerId};
        }
    }
    std::string token = draw(kTokenBytes);
    // A clash of 128 random bits does not happen; the loop only keeps two holders apart if it ever did.
    while (entries_.count(token) != 0) token = draw(kTokenBytes);
    Entry& entry = entries_[token];
    entry.playerId = draw(kPlayerIdBytes);
    entry.holders = 1;
    return {std::move(token), entry.playerId};
}

void IdentityBook::release(const std::string& token, double now) {
    const auto it = entries_.find(token);
    if (it == entries_.end() || it->second.holders == 0) return;
    if (--it->second.holders > 0) return;
    it->second.releasedAt = now;
    released_.emplace_back(now, token);
}

void IdentityBook::expire(double now) {
    while (!released_.empty() && released_.front().first + keepSeconds_ <= now) {
        const auto it = entries_.find(released_.front().second);
        if (it != entries_.end() && it->second.holders == 0 &&
            it->second.releasedAt == released_.front().first)
            entries_.erase(it);
        released_.pop_front();
    }
}

std::string IdentityBook::draw(std::size_t bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes * 2);
    while (out.size() < bytes * 2) {
        // random_device gives 32 bits a call.
        std::uint32_t bits = random_();
        for (int n = 0; n < 8 && out.size() < bytes * 2; ++n, bits >>= 4) out.push_back(kHex[bits & 0xf]);
    }
    return out;
}

}  // namespace jelly::server
