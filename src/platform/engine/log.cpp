/*
 * Keeps a bounded list of log lines in memory and echoes those at or above a chosen level to a
 * stream. Lines below that level are still kept, so contains finds them.
 */
#include "platform/engine/log.h"

namespace jelly::engine {

namespace {
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
// A log that is never read would otherwise grow for the whole life of a long match.
constexpr size_t kMaxKeptLines = 20000;
}  // namespace

Log::Log(std::string name, LogLevel echoLevel, std::FILE* echo)
    : name_(std::move(name)), echoLevel_(echoLevel), echo_(echo) {}

void Log::write(LogLevel level, std::string_view text) {
    // Drops the older half at once, so the remaining lines are not shifted on every write: at
    // 20000 lines, 10000 go and the new one makes 10001.
    if (lines_.size() >= kMaxKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxKeptLines / 2);
    lines_.push_back({level, std::string(text)});
    if (echo_ && level >= echoLevel_) {
        // The length is passed explicitly because a string_view need not end in a null character.
        // An empty name also drops its space, giving "[warning] text".
        std::fprintf(echo_, "[%s%s%s] %.*s\n", name_.c_str(), name_.empty() ? "" : " ", levelName(level),
                     static_cast<int>(text.size()), text.data());
    }
}

bool Log::contains(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

void Log::setEcho(LogLevel level, std::FILE* stream) {
    echoLevel_ = level;
    echo_ = stream;
}

}  // namespace jelly::engine
