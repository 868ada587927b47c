#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace jelly::bench {

// The jelly-server program in a child process, pinned to one core, with its status line every second read
// back through a pipe: the node as it is deployed, referees and all.
class ServerProgram {
  public:
    // Starts `program` on 127.0.0.1 with a free port and the extra `arguments`, pinned to core `cpu` (-1:
    // wherever the kernel likes), and waits until it listens.
    ServerProgram(const std::string& program, const std::vector<std::string>& arguments, int cpu);
    // Stops the child (as a signal does) and waits for it.
    ~ServerProgram();
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    // False when the program could not start listening.
    bool ok() const { return port_ != 0; }
    std::uint16_t port() const { return port_; }
    pid_t pid() const { return pid_; }

    // One status line: when it was read (seconds on the steady clock) and its "key=value" fields.
    struct StatusLine {
        double readAt = 0.0;
        std::map<std::string, std::string> fields;
        double number(const std::string& key) const;
    };
    // Reads what the program printed since the last call, without waiting; the status lines in it are kept.
    void readOutput();
    const std::vector<StatusLine>& statusLines() const { return lines_; }

  private:
    // Reads until the output holds a whole line or `seconds` pass; false when no line came (or the program
    // has ended).
    bool readLine(double seconds, std::string& line);
    void keep(const std::string& line);

    pid_t pid_ = -1;
    int output_ = -1;
    std::uint16_t port_ = 0;
    bool ended_ = false;
    std::string pending_;
    std::vector<StatusLine> lines_;
};

}  // namespace jelly::bench
