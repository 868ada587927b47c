#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/realtime/value.h"

namespace jelly::engine {
class GameObject;
}

namespace jelly::core {

// A networked object of the client and the scene object that stands for it.
struct NetworkedObject {
    int viewId;
    engine::GameObject* object;
};

// What the match state needs from the network; the match manager implements it over the realtime client.
class MatchNetwork {
  public:
    virtual ~MatchNetwork() = default;
    // Makes this client follow the host's scene loads.
    virtual void followHostSceneLoads(bool follow) = 0;
    // The local player's "ViewID" property; nothing while it has none.
    virtual std::optional<int> localViewId() const = 0;
    // Every networked object of the client, in id order (the scene's own ids 1 to 3 included).
    virtual std::vector<NetworkedObject> networkedObjects() const = 0;
};

}  // namespace jelly::core
