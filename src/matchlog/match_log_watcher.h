#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/subscription.h"
#include "matchlog/match_log.h"
#include "platform/realtime/realtime_listener.h"

namespace jelly::session {
class GameSession;
}

namespace jelly::matchlog {

// Writes to the match log what one client sees happen: the rooms it makes and joins, from its realtime
// client, and everything in the match from the match events the game writes on that client.
class MatchLogWatcher : private realtime::RealtimeListener {
  public:
    MatchLogWatcher(session::GameSession& session, MatchLog& log);
    ~MatchLogWatcher() override;
    MatchLogWatcher(const MatchLogWatcher&) = delete;
    MatchLogWatcher& operator=(const MatchLogWatcher&) = delete;

  private:
    void onCreatedRoom() override;
    void onJoinedRoom() override;
    void subscribe();
    void write(std::string_view kind, const MatchLog::Line& fields = MatchLog::Line::object());

    session::GameSession& session_;
    MatchLog& log_;
    // This client's number in the log, given when the watcher starts with the client.
    int writer_;
    std::vector<core::Subscription> subscriptions_;
};

}  // namespace jelly::matchlog
