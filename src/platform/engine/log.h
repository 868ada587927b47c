#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace jelly::engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// One line of a client's log.
struct LogLine {
    LogLevel level;
    std::string text;
};

// A client's own log: keeps its lines for tests and optionally echoes them to a stream.
class Log {
  public:
    explicit Log(std::string name = {}, LogLevel echoLevel = LogLevel::Warning, std::FILE* echo = stderr);

    // Writes a line at the given level.
    void write(LogLevel level, std::string_view text);
    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }

    // Every line written so far, oldest first.
    const std::vector<LogLine>& lines() const { return lines_; }
    // True when some line contains the given text.
    bool contains(std::string_view text) const;
    // Lines at or above this level are echoed; pass nullptr as stream to echo nothing.
    void setEcho(LogLevel level, std::FILE* stream);
    void clear() { lines_.clear(); }

  private:
    std::string name_;
    LogLevel echoLevel_;
    std::FILE* echo_;
    std::vector<LogLine> lines_;
};

}  // namespace jelly::engine
