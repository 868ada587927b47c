#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "bots/bot.h"
#include "bots/nav_grid.h"
#include "bots/room_code_board.h"
#include "harness/local_network.h"
#include "matchlog/match_log.h"
#include "matchlog/match_log_watcher.h"
#include "platform/realtime/transport.h"
#include "sim/sim_options.h"

namespace jelly::sim {

// One round as the room's creator saw it.
struct SimRound {
    int number = 0;
    std::string result;
    std::string reason;
    double seconds = 0;
    int deaths = 0;
    int meetings = 0;
};

// A connection a bot's client lost, as its client was told.
struct SimLoss {
    std::string bot;
    std::string cause;
    double time = 0;
};

// A bot that leaves or has its connection cut at a set game second.
struct SimIncident {
    size_t bot = 0;
    double at = 0;
    bool drop = false;
    bool done = false;
    // A leave under way through the bot's pause menu, since this game second (-1: none).
    double leavingSince = -1;
};

// A room of bot players, on the service in this process or on a server, each player a whole program with
// its bot and its log watcher; advanced together one frame at a time.
class SimMatch {
  public:
    // Sets up the players in the lobby; nothing and the reason in error when the options or the map are bad.
    // With --connect the players reach the server through `connector` when one is given (a load bench's,
    // which watches what crosses it), else through one made for options.connect.
    static std::unique_ptr<SimMatch> create(const SimOptions& options, std::ostream* logOut,
                                            std::string& error,
                                            std::unique_ptr<realtime::Connector> connector = nullptr);
    ~SimMatch();
    SimMatch(const SimMatch&) = delete;
    SimMatch& operator=(const SimMatch&) = delete;

    // Every bot looks and acts, then every player runs one frame.
    void step();
    // Game seconds since the players started.
    double time() const;
    const std::vector<SimRound>& rounds() const { return rounds_; }
    // When the running round started (the previous one's end, or the start, while none runs).
    double roundClockStart() const { return roundClockStart_; }
    bool roundRunning() const { return current_.has_value(); }
    matchlog::MatchLog& log() { return log_; }
    std::vector<session::GameSession*> players() const { return sessions_; }
    // The referee of the match's room when the service runs in this process (nullptr over a server).
    session::GameSession* referee() const;
    bots::Bot& bot(size_t i) { return *bots_.at(i); }
    const bots::RoomCodeBoard& board() const { return board_; }
    // Every connection lost so far (a bot's own leaving is not a loss), in the order heard.
    const std::vector<SimLoss>& losses() const { return losses_; }

  private:
    class LossListener;

    explicit SimMatch(std::ostream* logOut);
    void observe(const matchlog::MatchLog::Line& line);
    void runIncidents();
    // The player whose log lines count the rounds: the first that has not left.
    session::GameSession* watched() const;

    std::filesystem::path root_;
    matchlog::MatchLog log_;
    std::unique_ptr<harness::LocalNetwork> local_;
    std::unique_ptr<realtime::Connector> connector_;
    std::vector<std::unique_ptr<session::GameSession>> remote_;
    std::vector<session::GameSession*> sessions_;
    std::optional<bots::NavGrid> grid_;
    std::vector<engine::Vec2> landmarks_;
    bots::RoomCodeBoard board_;
    std::vector<std::unique_ptr<bots::Bot>> bots_;
    std::vector<std::unique_ptr<matchlog::MatchLogWatcher>> watchers_;
    std::vector<std::unique_ptr<LossListener>> lossListeners_;
    std::vector<SimIncident> incidents_;
    std::vector<bool> left_;
    std::vector<SimLoss> losses_;
    std::vector<SimRound> rounds_;
    std::optional<SimRound> current_;
    double roundStartedAt_ = 0;
    double roundClockStart_ = 0;
};

}  // namespace jelly::sim
