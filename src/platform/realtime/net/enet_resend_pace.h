#pragma once

#include <enet/enet.h>

namespace jelly::realtime::net {

// ENet doubles a reliable message's resend time after every loss, so on a slow lossy link a message gets only
// five or six tries in half a minute, and one unlucky message ends a connection that is otherwise fine. Both
// ends hold the resend time at the limit ENet gives each message when it is first sent (the peer's
// `timeoutLimit` times the round trip it expected then): the message keeps being sent at a steady pace until
// the peer's minimum time-out has passed with no acknowledgement.
class EnetResendPace {
  public:
    // The resend time of a message is held at this many times its first one.
    static constexpr enet_uint32 kTimeoutLimit = 2;
    // Call before each service of the host: holds the resend time of every message in flight.
    static void hold(ENetHost& host);
};

}  // namespace jelly::realtime::net
