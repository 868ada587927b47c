#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/realtime_listener.h"

namespace jelly::session {
class GameSession;
}

namespace jelly::lobby {

// The players page of the room info window: one row per player of the room, and beside every other
// player's row, for the room's owner only and only while the room waits, a kick control that removes the
// player and bars it from the room.
class RoomPlayersPage : public engine::Component, private realtime::RealtimeListener {
  public:
    // The object the rows are made under.
    engine::ObjectId rowParent = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Makes the rows again from the room's players.
    void refresh();
    // Bound to a row's kick control: does nothing unless the control may be shown.
    void kick(std::int32_t actor);
    // True when this client may kick that player now.
    bool mayKick(std::int32_t actor);
    const std::vector<engine::ObjectId>& rows() const { return rows_; }

  private:
    void listen(bool on);
    void onPlayerEnteredRoom(const realtime::Player&) override { refresh(); }
    void onPlayerLeftRoom(const realtime::Player&) override { refresh(); }
    void onHostSwitched(const realtime::Player&) override { refresh(); }

    std::vector<engine::ObjectId> rows_;
    // Kept from the moment of listening: while the client tears down, it is no longer found.
    session::GameSession* session_ = nullptr;
    bool listening_ = false;
};

}  // namespace jelly::lobby
