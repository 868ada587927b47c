#pragma once

#include <cstddef>
#include <deque>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>

namespace jelly::server {

// Who a connection is over its reconnections. Each new connection gets a secret token and a public player id,
// drawn apart from a real random source so that the id tells nothing of the token; a connection that presents
// a token the book knows keeps that token's id. A token no connection holds is forgotten after a while.
class IdentityBook {
  public:
    struct Identity {
        std::string token;
        std::string playerId;
    };

    // Tokens outlive their last connection by `keepSeconds`.
    explicit IdentityBook(double keepSeconds);
    IdentityBook(const IdentityBook&) = delete;
    IdentityBook& operator=(const IdentityBook&) = delete;

    // The identity of a new connection: the one of `presented` when the book knows that token, else a new
    // one (an unknown or empty token never chooses an id).
    Identity take(const std::string& presented);
    // A connection that held `token` ended at `now`.
    void release(const std::string& token, double now);
    // Forgets the tokens no connection has held for longer than the keep time at `now`.
    void expire(double now);
    // Tokens the book knows now.
    std::size_t size() const { return entries_.size(); }

    static constexpr std::size_t kTokenBytes = 16;
    static constexpr std::size_t kPlayerIdBytes = 8;

  private:
    struct Entry {
        std::string playerId;
        int holders = 0;
        double releasedAt = 0.0;
    };
    // `bytes` random bytes as lower-case hex.
    std::string draw(std::size_t bytes);

    double keepSeconds_;
    std::random_device random_;
    std::unordered_map<std::string, Entry> entries_;
    // Tokens in the order their last holder let them go, with that time; a later take makes an entry stale.
    std::deque<std::pair<double, std::string>> released_;
};

}  // namespace jelly::server
