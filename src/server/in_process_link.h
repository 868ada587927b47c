#pragma once

#include <deque>
#include <map>
#include <string>

#include "platform/realtime/transport.h"
#include "server/seeded_random.h"
#include "server/server_transport.h"

namespace jelly::server {

// Delay, jitter and loss of the in-process transport, on every channel. A lost unreliable message is gone; a
// lost reliable one is sent again after a resend time that doubles with each try, as ENet does, so reliable
// messages all arrive, in order, late. Jitter never reorders reliable ones.
struct LinkConditions {
    double delay = 0.0;
    double jitter = 0.0;
    double loss = 0.0;
};

// Seconds after a cut connection that each side hears of it, as ENet's time-out of a quiet peer.
inline constexpr double kCutTimeoutSeconds = 10.0;
// The shortest resend time of a lost reliable message, and the tries after which it is let through anyway.
inline constexpr double kMinResendSeconds = 0.1;
inline constexpr int kMaxReliableTries = 12;

// One queued item with the time from which it may be taken.
struct QueuedItem {
    double due = 0.0;
    ServerIncoming item;
};

// A time-ordered queue: reliable items keep their order, unreliable ones may overtake under jitter.
class DelayQueue {
  public:
    // Adds an item that becomes available at `due`.
    void push(double due, bool reliable, ServerIncoming item);
    // Takes the first item due by `now`.
    bool pop(double now, ServerIncoming& out);
    bool empty() const { return items_.empty(); }

  private:
    std::deque<QueuedItem> items_;
    // Reliable order holds per connection: one client's resend does not hold up another's messages.
    std::map<ConnectionId, double> lastReliableDue_;
};

// State shared between the hub and the client ends, so that either may be destroyed first.
struct InProcessLinks {
    struct Link {
        DelayQueue toClient;
        bool open = true;
        double clientNow = 0.0;
        // When the client's end was cut with no goodbye; negative while it is not.
        double cutAt = -1.0;
        // The address the service is told the connection comes from ("" for none).
        std::string address;
    };
    LinkConditions conditions;
    SeededRandom random;
    DelayQueue toService;
    double serviceNow = 0.0;
    ConnectionId nextId = 1;
    std::map<ConnectionId, Link> links;

    InProcessLinks(LinkConditions c, std::uint64_t seed) : conditions(c), random(seed) {}
    // The delivery time of a message sent at `now`, or a negative value when it is lost.
    double dueTime(double now, realtime::Channel channel);
};

}  // namespace jelly::server
