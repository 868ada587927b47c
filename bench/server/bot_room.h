#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/server/delivery_clock.h"
#include "bench/server/timed_connector.h"
#include "sim/sim_match.h"

namespace jelly::bench {

// What a room's bots did while measured: the task steps every player did, the rest as the room's creator saw
// it.
struct RoomActivity {
    int roundsStarted = 0;
    int roundsEnded = 0;
    int steps = 0;
    int shots = 0;
    int deaths = 0;
    int meetings = 0;
    int votes = 0;
    RoomActivity& operator+=(const RoomActivity& other);
};

// One room of ten of the game's own bots on a server, each a whole game client, as `jelly sim --connect`
// plays them but held to the wall clock: one game second a second, so the server sees the load of people.
class BotRoom {
  public:
    static constexpr int kPlayers = 10;

    // Room `index` of the load; its bots begin at `startAt` (seconds since `start`).
    BotRoom(int index, double startAt, std::chrono::steady_clock::time_point start);

    // Sets up the bots when their time has come (false and the reason when they cannot be), then runs the
    // frames the wall clock asks for by `now`, a few at most so that a late thread catches up gently.
    bool run(double now, std::uint16_t port, std::string& error);
    // Calls `fn` with each of the room's open connections.
    template <class Fn>
    void forEachConnection(Fn fn) const {
        if (connector_)
            for (auto* transport : connector_->transports()) fn(*transport);
    }

    // In a round, or past one: the room has drawn its roles at least once.
    bool playing() const { return match_ && (match_->roundRunning() || !match_->rounds().empty()); }
    const sim::SimMatch* match() const { return match_.get(); }
    DeliveryClock& clock() { return clock_; }
    // What the room did while its clock measured.
    const RoomActivity& activity() const { return activity_; }
    // Game seconds the room skipped because its thread fell too far behind the wall clock.
    double skippedSeconds() const { return skipped_; }

  private:
    static constexpr int kMostFramesAtOnce = 4;

    void count(const matchlog::MatchLog::Line& line);

    int index_;
    double startAt_;
    double skipped_ = 0.0;
    std::chrono::steady_clock::time_point start_;
    DeliveryClock clock_;
    TimedConnector* connector_ = nullptr;
    std::unique_ptr<sim::SimMatch> match_;
    // The client whose view the activity counts (the room's creator).
    session::GameSession* creator_ = nullptr;
    RoomActivity activity_;
};

}  // namespace jelly::bench
