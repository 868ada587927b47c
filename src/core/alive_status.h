#pragma once

namespace jelly::core {

// Implemented by the avatar component that knows whether its player is alive (the kill logic).
class AliveStatus {
  public:
    virtual ~AliveStatus() = default;
    // True while the avatar's player is alive.
    virtual bool isPlayerAliveNow() const = 0;
};

}  // namespace jelly::core
