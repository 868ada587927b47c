#pragma once

namespace jelly::engine {
class Client;
}
namespace jelly::realtime {
class RealtimeClient;
}

namespace jelly::lobby {

// The realtime client of the session this engine client belongs to; nullptr for a client without a session.
realtime::RealtimeClient* networkOf(engine::Client& client);

}  // namespace jelly::lobby
