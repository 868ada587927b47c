#pragma once

#include <functional>

namespace jelly::engine {
class Scene;
}
namespace jelly::realtime {
class RealtimeClient;
}

namespace jelly::lobby {

// The steps every create and join request of the lobby shares: a connection check, then the request behind
// the black join screen.
class RoomRequest {
  public:
    // The network when a request may go out now. While another request waits behind the black screen nothing
    // may; without a connection a retry starts at once and the player reads notConnectedText. nullptr
    // otherwise.
    static realtime::RealtimeClient* begin(engine::Scene& scene, const char* notConnectedText);
    // Covers the lobby with the black screen and sends; a request that could not be sent uncovers it again.
    static void send(engine::Scene& scene, const std::function<bool()>& request);
};

}  // namespace jelly::lobby
