#pragma once

namespace jelly::engine {
class Client;
}
namespace jelly::realtime {
class RealtimeClient;
class RealtimeListener;
}  // namespace jelly::realtime

namespace jelly::lobby {

// The realtime client of the session this engine client belongs to; nullptr for a client without a session.
realtime::RealtimeClient* networkOf(engine::Client& client);

// A screen's listener on its client's network: added once, and taken off the same network it was added to,
// which stays found while the client tears down, when the session no longer is.
class NetworkListening {
  public:
    // Adds the listener (when the client has a network and it is not on it yet) or takes it off.
    void listen(engine::Client& client, realtime::RealtimeListener& listener, bool on);

  private:
    realtime::RealtimeClient* network_ = nullptr;
};

}  // namespace jelly::lobby
