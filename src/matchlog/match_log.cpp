#include "matchlog/match_log.h"

#include <cmath>
#include <string>

namespace jelly::matchlog {

void MatchLog::write(double t, std::int32_t client, int writer, std::string_view kind, const Line& fields) {
    Line line;
    line["t"] = std::round(t * 100.0) / 100.0;
    line["client"] = client;
    line["cid"] = writer;
    line["ev"] = std::string(kind);
    for (const auto& [key, value] : fields.items()) line[key] = value;
    const std::string text = line.dump();
    for (const char ch : text) hash_ = (hash_ ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    hash_ = (hash_ ^ '\n') * 1099511628211ull;
    ++lines_;
    // Each line is on disk as soon as it happens, so a log being read while the game runs, or one left by a
    // crash, has every line so far.
    if (out_) *out_ << text << '\n' << std::flush;
    for (const auto& o : observers_) o(line);
}

}  // namespace jelly::matchlog
