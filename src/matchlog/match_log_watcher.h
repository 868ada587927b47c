#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "matchlog/match_log.h"
#include "platform/realtime/realtime_listener.h"

namespace jelly::session {
class GameSession;
}

namespace jelly::bots {

// Writes to the match log what one client sees happen: its realtime client's callbacks, and, once per frame,
// the changes its own scene shows (the round starting and ending, avatars falling, its own shots).
class MatchLogWatcher : private realtime::RealtimeListener {
  public:
    MatchLogWatcher(session::GameSession& session, MatchLog& log);
    ~MatchLogWatcher() override;
    MatchLogWatcher(const MatchLogWatcher&) = delete;
    MatchLogWatcher& operator=(const MatchLogWatcher&) = delete;

  private:
    void onCreatedRoom() override;
    void onJoinedRoom() override;
    void onPlayerLeftRoom(const realtime::Player& player) override;
    void onEvent(std::uint8_t code, const realtime::ValueArray& payload, std::int32_t senderActor) override;

    void watchFrame();
    void roundStarted();
    void watchRoundEnd();
    void watchDeaths();
    void watchOwnShot();
    void watchTasks();
    std::int32_t actorOfView(std::int32_t viewId) const;
    void write(std::string_view kind, const MatchLog::Line& fields = MatchLog::Line::object());

    session::GameSession& session_;
    MatchLog& log_;
    std::string hookName_;
    std::string scene_;
    int gameState_ = -1;
    bool killHeld_ = false;
    bool killUsable_ = false;
    std::set<std::int32_t> dead_;
    bool tasksLogged_ = false;
    // The round has ended and its result screen is awaited.
    bool endPending_ = false;
    // Own highlighted stations and the bar's count of steps at the last frame (-1: not seen yet).
    int ownStations_ = -1;
    int stepsSeen_ = 0;
};

}  // namespace jelly::bots
