#pragma once

#include "platform/engine/component.h"

namespace jelly::avatar {

// Takes the client back to the lobby when its own avatar goes away during a round. It lives on a scene object
// of its own because the avatar's routines end with the avatar.
class AvatarExit : public engine::Component {
  public:
    void onEnable() override { live_ = true; }
    void onDisable() override { live_ = false; }

    // False once the scene is closing (every object is disabled before any is destroyed).
    bool live() const { return live_; }
    // Follows the host's scene loads, disconnects, waits until the disconnection is through, loads "Rooms".
    void ExitRoomMethod();

  private:
    engine::Routine exitRoom();
    bool live_ = false;
};

}  // namespace jelly::avatar
