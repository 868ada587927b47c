#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>
#include <vector>

namespace jelly::matchlog {

// The match log: one JSON object per line, {"t": game seconds, "client": actor, "cid": writer, "ev": kind,
// ...fields}. Every line also feeds a running hash, so two runs can be compared by one number.
class MatchLog {
  public:
    using Line = nlohmann::ordered_json;
    using Observer = std::function<void(const Line&)>;

    // Lines go to out when it is given; the hash and the observers see them either way.
    explicit MatchLog(std::ostream* out = nullptr) : out_(out) {}

    // A new writer's number, 1 for the first: it names one client's lines from its start, before it has an
    // actor number in a room and across the new actor numbers of a rejoin.
    int addWriter() { return ++writers_; }
    // Writes one line; t is rounded to hundredths of a second.
    void write(double t, std::int32_t client, int writer, std::string_view kind,
               const Line& fields = Line::object());
    // Called with every line as it is written.
    void observe(Observer observer) { observers_.push_back(std::move(observer)); }
    // FNV-1a over every line's text so far.
    std::uint64_t hash() const { return hash_; }
    std::uint64_t lines() const { return lines_; }

  private:
    std::ostream* out_;
    std::vector<Observer> observers_;
    std::uint64_t hash_ = 1469598103934665603ull;
    std::uint64_t lines_ = 0;
    int writers_ = 0;
};

}  // namespace jelly::matchlog
