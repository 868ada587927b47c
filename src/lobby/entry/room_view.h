#pragma once

#include <string>
#include <vector>

#include "lobby/entry/lobby_network.h"
#include "platform/engine/component.h"
#include "platform/realtime/realtime_listener.h"
#include "protocol/room_keys.h"

namespace jelly::engine {
class LocalSettings;
}

namespace jelly::lobby {

class RoomListingsMenu;

// The room list panel: every time it is shown it empties the list and asks the lobby for the public rooms
// that the player's filters allow, once for each deserter count.
class RoomView : public engine::Component, private realtime::RealtimeListener {
  public:
    std::string customLobby{protocol::RoomKeys::lobbyName};
    static constexpr std::string_view DeserterCountMirror = protocol::RoomKeys::DeserterCountMirror;
    // The list the answers fill.
    RoomListingsMenu* listings = nullptr;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The two filter texts the stored filters ask for; empty, with the reason in error, when a stored filter
    // is neither 0 nor 1.
    static std::vector<std::string> filters(const engine::LocalSettings& settings, std::string& error);
    // One request's filter text for a deserter count d and the penalty and detective filters.
    static std::string filterText(int d, int pen, int det);

    // Empties the list and sends the two requests.
    void refresh();

  private:
    // The panel shown before the lobby was joined asks again once it is.
    void onJoinedLobby() override { refresh(); }
    void listen(bool on);
    NetworkListening listening_;
};

}  // namespace jelly::lobby
