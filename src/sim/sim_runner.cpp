#include "sim/sim_runner.h"

#include <chrono>
#include <fstream>
#include <iomanip>
#include <thread>

#include "bots/bot_tunables.h"
#include "sim/sim_match.h"

namespace jelly::sim {

namespace {

// Frames run after the last round so that every client has taken the host's ending.
constexpr int kEndingFrames = 10;

// A round without a reason shows a dash, as in "round 2: win (-) 93.4 s, 3 deaths, 1 meetings".
// The fixed one-decimal format stays set on the stream afterwards.
void printRound(std::ostream& out, const SimRound& r) {
    out << "round " << r.number << ": " << r.result << " (" << (r.reason.empty() ? "-" : r.reason) << ") "
        << std::fixed << std::setprecision(1) << r.seconds << " s, " << r.deaths << " deaths, " << r.meetings
        << " meetings\n";
}

}  // namespace

int runSim(const SimOptions& options, std::ostream& out, std::ostream& err) {
    std::ofstream logFile;
    if (!options.logFile.empty()) {
        logFile.open(options.logFile, std::ios::out | std::ios::trunc);
        if (!logFile) {
            err << "jelly sim: cannot write the log file " << options.logFile << "\n";
            return 2;
        }
    }
    std::string error;
    auto match = SimMatch::create(options, logFile.is_open() ? &logFile : nullptr, error);
    if (!match) {
        err << "jelly sim: " << error << "\n";
        return 2;
    }
    // A real server counts messages per wall second, so against one the game is held to a set speed.
    const bool paced = !options.connect.empty();
    const auto wallStart = std::chrono::steady_clock::now();
    const double limit = options.maxMinutes * 60.0;
    size_t printed = 0, lossesPrinted = 0;
    std::string roomShown = options.join;
    while (static_cast<int>(match->rounds().size()) < options.rounds) {
        match->step();
        if (match->board().code != roomShown) {
            // Other processes' bots join by this code (--join).
            roomShown = match->board().code;
            if (!roomShown.empty()) out << "room: " << roomShown << std::endl;
        }
        for (; printed < match->rounds().size(); ++printed) printRound(out, match->rounds()[printed]);
        if (lossesPrinted < match->losses().size()) {
            for (; lossesPrinted < match->losses().size(); ++lossesPrinted) {
                const SimLoss& loss = match->losses()[lossesPrinted];
                err << "jelly sim: " << loss.bot << " lost the connection (" << loss.cause << ") at "
                    << std::fixed << std::setprecision(1) << loss.time << " s of game time"
                    << (options.reconnect ? "; it connects again and plays on" : "") << "\n";
            }
            if (!options.reconnect) return 3;
        }
        if (match->time() - match->roundClockStart() > limit) {
            const int number = static_cast<int>(match->rounds().size()) + 1;
            err << "jelly sim: round " << number
                << (match->roundRunning() ? " did not end" : " did not start") << " within "
                << options.maxMinutes << " game minutes (at " << std::fixed << std::setprecision(1)
                << match->time() << " s of game time)\n";
            return 1;
        }
        if (paced)
            std::this_thread::sleep_until(
                wallStart +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(match->time() / bots::BotTunables::serverGameSpeed)));
    }
    // The host takes its own ending at once and the others a frame or so later; their last lines come in too.
    for (int k = 0; k < kEndingFrames; ++k) match->step();
    int deaths = 0, meetings = 0, wins = 0;
    for (const auto& r : match->rounds()) {
        deaths += r.deaths;
        meetings += r.meetings;
        wins += r.result == "win" ? 1 : 0;
    }
    out << "summary: " << match->rounds().size() << " rounds, " << wins << " won by the innocents, "
        << (static_cast<int>(match->rounds().size()) - wins) << " by the deserters, " << deaths << " deaths, "
        << meetings << " meetings, " << std::fixed << std::setprecision(1) << match->time()
        << " s of game time\n";
    return 0;
}

}  // namespace jelly::sim
