#pragma once

#include <cstdint>
#include <string>

#include "platform/realtime/network_object.h"
#include "platform/realtime/value.h"

namespace jelly::realtime {

// The game's side of networked objects: it builds and removes the scene objects and runs the remote calls.
// The realtime layer knows no game or engine types and talks to the game only through this and the listeners.
class NetworkObjectHost {
  public:
    virtual ~NetworkObjectHost() = default;
    // Build the scene object for a networked object (local creation, another client's, or a late joiner's
    // replay).
    virtual void instantiateObject(const NetworkObject& object) = 0;
    // Remove the scene object of a networked object.
    virtual void destroyObject(std::int32_t objectId) = 0;
    // Run a remote call on an object; return false when the object is not known, so the call is counted as
    // lost.
    virtual bool deliverCall(std::int32_t objectId, const std::string& method, const ValueArray& args,
                             std::int32_t senderActor) = 0;
};

}  // namespace jelly::realtime
