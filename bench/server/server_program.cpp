#include "bench/server/server_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>

#include "bench/server/core_reservation.h"

namespace jelly::bench {

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The line jelly-server prints once it listens: "jelly-server: listening on HOST:PORT udp tcp".
constexpr const char* kListening = "listening on ";
// What every status line holds, and no other line does.
constexpr const char* kStatusMark = "rooms=";
// Seconds the program may take to start listening.
constexpr double kStartSeconds = 20.0;

}  // namespace

double ServerProgram::StatusLine::number(const std::string& key) const {
    const auto found = fields.find(key);
    return found == fields.end() ? 0.0 : std::atof(found->second.c_str());
}

ServerProgram::ServerProgram(const std::string& program, const std::vector<std::string>& arguments, int cpu) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return;
    std::vector<std::string> words{program, "--bind", "127.0.0.1", "--port", "0", "--stats", "1"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        pinToCore(cpu);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (pid_ < 0) return;
    ::fcntl(output_, F_SETFL, ::fcntl(output_, F_GETFL) | O_NONBLOCK);
    const double until = steadySeconds() + kStartSeconds;
    std::string line;
    while (!ended_ && steadySeconds() < until) {
        if (!readLine(until - steadySeconds(), line)) continue;
        const auto at = line.find(kListening);
        if (at == std::string::npos) continue;
        const auto colon = line.find(':', at + std::string(kListening).size());
        if (colon != std::string::npos)
            port_ = static_cast<std::uint16_t>(std::atoi(line.c_str() + colon + 1));
        break;
    }
}

ServerProgram::~ServerProgram() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) ::close(output_);
}

bool ServerProgram::readLine(double seconds, std::string& line) {
    const double until = steadySeconds() + seconds;
    for (;;) {
        const auto end = pending_.find('\n');
        if (end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        pollfd wait{output_, POLLIN, 0};
        const int ms = static_cast<int>((until - steadySeconds()) * 1000.0);
        if (ms <= 0 || ::poll(&wait, 1, ms) <= 0) return false;
        char buffer[4096];
        const ssize_t got = ::read(output_, buffer, sizeof buffer);
        if (got == 0) ended_ = true;
        if (got <= 0) return false;
        if (got > 0) pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

void ServerProgram::readOutput() {
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(output_, buffer, sizeof buffer)) > 0)
        pending_.append(buffer, static_cast<std::size_t>(got));
    for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
        keep(pending_.substr(0, end));
        pending_.erase(0, end + 1);
    }
}

void ServerProgram::keep(const std::string& line) {
    if (line.find(kStatusMark) == std::string::npos) return;
    StatusLine status;
    status.readAt = steadySeconds();
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        const auto equals = word.find('=');
        if (equals != std::string::npos && equals > 0)
            status.fields[word.substr(0, equals)] = word.substr(equals + 1);
    }
    lines_.push_back(std::move(status));
}

}  // namespace jelly::bench
