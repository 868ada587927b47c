#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/realtime/message.h"
#include "platform/realtime/message_kind.h"
#include "platform/realtime/player.h"
#include "platform/realtime/transport.h"
#include "platform/realtime/value.h"

namespace jelly::realtime {

// Callbacks of the realtime client. Override what you need; every callback runs inside the owning client's
// service() call, in its own frame.
class RealtimeListener {
  public:
    virtual ~RealtimeListener() = default;
    // Connected to the service and ready (before any lobby); also after leaving a room.
    virtual void onConnected() {}
    // Joined a lobby.
    virtual void onJoinedLobby() {}
    // An answer to a room-list request, or a notice that listed rooms are gone (removed = true).
    virtual void onRoomListUpdate(const std::vector<RoomInfo>& /*rooms*/) {}
    // This client created the room it is now joining.
    virtual void onCreatedRoom() {}
    virtual void onCreateRoomFailed(std::int32_t /*code*/, const std::string& /*message*/) {}
    // Joined a room (after onCreatedRoom when this client made it).
    virtual void onJoinedRoom() {}
    virtual void onJoinRoomFailed(std::int32_t /*code*/, const std::string& /*message*/) {}
    virtual void onJoinRandomFailed(std::int32_t /*code*/, const std::string& /*message*/) {}
    // Left the room (asked, removed by the host, or disconnected).
    virtual void onLeftRoom() {}
    // The service took this client out of its room without being asked (the owner's kick, a room that ended),
    // right after onLeftRoom; `cause` is the service's reason as it gave it.
    virtual void onRemovedFromRoom(const std::string& /*cause*/) {}
    virtual void onPlayerEnteredRoom(const Player& /*player*/) {}
    // The player as it was; it is no longer in the room's list unless inactive.
    virtual void onPlayerLeftRoom(const Player& /*player*/) {}
    virtual void onHostSwitched(const Player& /*newHost*/) {}
    // Only the changed keys (a null value means the key was removed).
    virtual void onRoomPropertiesChanged(const Properties& /*changed*/) {}
    virtual void onPlayerPropertiesChanged(const Player& /*player*/, const Properties& /*changed*/) {}
    // Cause name: disconnectCauseName(cause).
    virtual void onDisconnected(DisconnectCause /*cause*/) {}
    // A broadcast event from another member; the sender is stamped by the service.
    virtual void onEvent(std::uint8_t /*code*/, const ValueArray& /*payload*/, std::int32_t /*senderActor*/) {
    }
    // The host loaded a scene for everybody and this client follows the host's scene loads.
    virtual void onLoadScene(std::int32_t /*index*/, const std::string& /*name*/) {}
    // The service refused a request (authority or state); the text names the request and the reason.
    virtual void onRequestRefused(MessageKind /*request*/, const std::string& /*message*/) {}
};

}  // namespace jelly::realtime
