#pragma once

#include <optional>

#include "platform/engine/component.h"
#include "platform/realtime/realtime_listener.h"

namespace jelly::avatar {

// Takes the client back to the lobby when its own avatar goes away during a round. It lives on a scene object
// of its own because the avatar's routines end with the avatar. It hears the connection's end, so that a lost
// connection is told in the lobby with its cause.
class AvatarExit : public engine::Component, private realtime::RealtimeListener {
  public:
    void onEnable() override;
    void onDisable() override;

    // False once the scene is closing (every object is disabled before any is destroyed).
    bool live() const { return live_; }
    // Follows the host's scene loads, disconnects, waits until the disconnection is through, loads "Rooms".
    void returnToLobby();

  private:
    void onDisconnected(realtime::DisconnectCause cause) override;
    engine::Routine exitRoom();
    bool live_ = false;
    bool listening_ = false;
    // Why the connection ended before the exit began, if it did.
    std::optional<realtime::DisconnectCause> lost_;
};

}  // namespace jelly::avatar
